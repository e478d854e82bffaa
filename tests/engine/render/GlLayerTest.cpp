/*
 * Covers the GL wrapper classes from two sides: the text of shader errors, and an instanced draw
 * whose pixels are read back. The drawing test goes through the usual sequence of uploading
 * buffers, describing them in a layout, binding a target, shader and layout, and issuing one
 * indexed draw. The log formatting test needs no context, because it works on strings alone.
 */
#include "OffscreenGl.h"

#include "engine/render/gl/Buffer.h"
#include "engine/render/gl/Framebuffer.h"
#include "engine/render/gl/Shader.h"
#include "engine/render/gl/VertexLayout.h"

#include <gtest/gtest.h>

#include <array>

namespace engine::test {
namespace {

// aPosition changes with each vertex and aOffset with each instance; the layout's divisor decides
// which, not the shader.
constexpr const char* FlatVertex = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aOffset;
void main() { gl_Position = vec4(aPosition + aOffset, 0.0, 1.0); }
)";

constexpr const char* FlatFragment = R"(#version 330 core
uniform vec4 uColor;
out vec4 fragColor;
void main() { fragColor = uColor; }
)";

using GlLayer = OffscreenGlTest;

TEST_F(GlLayer, ShaderErrorsNameTheShaderStageAndLine) {
    // The undeclared name is on the fourth line, counting the version line as the first.
    constexpr const char* broken =
        "#version 330 core\nout vec4 fragColor;\nvoid main() {\n  fragColor = missing;\n}\n";
    try {
        gl::Shader shader("Broken", FlatVertex, broken);
        FAIL() << "a fragment shader using an undeclared name compiled";
    } catch (const gl::ShaderError& error) {
        const std::string message = error.what();
        EXPECT_NE(message.find("shader Broken, fragment stage, line 4"), std::string::npos) << message;
        EXPECT_NE(message.find("missing"), std::string::npos) << message;
    }
}

TEST(ShaderLog, EachDriverStyleGivesTheLine) {
    // The line number sits in a different place in each log style: 12 in "0:12(5)", 7 in "0(7)"
    // and 3 in "0:3". Column numbers and a leading "ERROR:" are dropped. A log that fits no style
    // is passed on whole, without a line.
    const struct {
        const char* log;
        const char* expected;
    } cases[] = {
        {"0:12(5): error: `x' undeclared", "shader S, vertex stage, line 12: error: `x' undeclared"},
        {"0(7) : error C1008: undefined variable",
         "shader S, vertex stage, line 7: error C1008: undefined variable"},
        {"ERROR: 0:3: 'y' : undeclared identifier",
         "shader S, vertex stage, line 3: 'y' : undeclared identifier"},
        {"something odd", "shader S, vertex stage: something odd"},
    };
    for (const auto& entry : cases) {
        EXPECT_EQ(gl::DescribeShaderLog("S", "vertex", entry.log), entry.expected) << entry.log;
    }
}

TEST_F(GlLayer, InstancedQuadsDrawInOneCallIntoAFramebuffer) {
    gl::Framebuffer target({.width = 64, .height = 32, .samples = 4, .depth = true});
    gl::Shader shader("Flat", FlatVertex, FlatFragment);
    // A quad covering the left quarter of clip space, drawn twice: offset 0 and offset +1 in x.
    const std::array<float, 8> quad = {-1.0f, -1.0f, -0.5f, -1.0f, -0.5f, 1.0f, -1.0f, 1.0f};
    const std::array<std::uint16_t, 6> indices = {0, 1, 2, 0, 2, 3};
    const std::array<float, 4> offsets = {0.0f, 0.0f, 1.0f, 0.0f};
    gl::Buffer vertices(gl::BufferKind::Vertex, gl::BufferUsage::Static);
    gl::Buffer indexBuffer(gl::BufferKind::Index, gl::BufferUsage::Static);
    gl::Buffer instances(gl::BufferKind::Vertex, gl::BufferUsage::Stream);
    vertices.Upload(quad.data(), sizeof(quad));
    indexBuffer.Upload(indices.data(), sizeof(indices));
    instances.Upload(offsets.data(), sizeof(offsets));
    gl::VertexLayout layout;
    // Both attributes are two floats, 8 bytes apart. Divisor 1 makes the second one advance once
    // per instance instead of once per vertex.
    layout.SetAttribute(vertices, {.location = 0, .components = 2, .stride = 8});
    layout.SetAttribute(instances, {.location = 1, .components = 2, .stride = 8, .divisor = 1});
    layout.SetIndexBuffer(indexBuffer);

    device->BindTarget(&target, 0, 0);
    const glm::vec4 blue(0.0f, 0.0f, 1.0f, 1.0f);
    device->Clear(&blue, true);
    device->UseShader(shader);
    // Set after UseShader, so the colour goes to the program that is in use for the draw.
    shader.Set("uColor", glm::vec4(1.0f, 0.0f, 0.0f, 1.0f));
    device->UseLayout(layout);
    device->DrawIndexed(gl::Primitive::Triangles, 6, gl::IndexType::UnsignedShort, 0, 2);
    EXPECT_TRUE(gl::Device::CheckErrors("in the instancing test"));
    EXPECT_EQ(device->Stats().drawCalls, 1);
    // Six indices make two triangles, times two instances.
    EXPECT_EQ(device->Stats().triangles, 4);

    const std::vector<std::uint8_t> pixels = target.ReadPixels();
    // Columns 0-15 and 32-47 are the two quads; 16-31 and 48-63 stay blue.
    const struct {
        // Each column lies well inside its band, away from the quads' edges, where four samples
        // per pixel could blend red and blue. Row 16 is half way up, and the quads span the full
        // height.
        int x;
        bool red;
    } columns[] = {{4, true}, {20, false}, {40, true}, {60, false}};
    for (const auto& column : columns) {
        const Rgba pixel = PixelAt(pixels, 64, column.x, 16);
        EXPECT_EQ(pixel.r, column.red ? 255 : 0) << "x " << column.x << ": " << Describe(pixel);
        EXPECT_EQ(pixel.b, column.red ? 0 : 255) << "x " << column.x << ": " << Describe(pixel);
    }
}

} // namespace
} // namespace engine::test
