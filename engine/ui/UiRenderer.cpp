/*
 * Draws the UI's finished draw list over the main render target. Each frame the list's vertices
 * and indices are uploaded whole, then every drawable command binds its texture and draws its own
 * index range. Atlas pages get GPU copies keyed by page id and refreshed by revision, while
 * external textures are bound directly.
 */
#include "engine/ui/UiRenderer.h"

#include "engine/core/Application.h"
#include "engine/render/Renderer.h"
#include "engine/render/gl/Buffer.h"
#include "engine/render/gl/Device.h"
#include "engine/render/gl/Shader.h"
#include "engine/render/gl/Texture.h"
#include "engine/render/gl/VertexLayout.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/UiTexture.h"

#include <glm/gtc/matrix_transform.hpp>

namespace engine {

namespace {

// The attribute locations must match the indices given to the vertex layout in the constructor.
constexpr const char* VertexSource = R"(layout(location = 0) in vec2 inPosition;
layout(location = 1) in vec2 inUv;
layout(location = 2) in vec4 inColor;
uniform mat4 uProjection;
out vec2 uv;
out vec4 color;
void main() {
    uv = inUv;
    color = inColor;
    gl_Position = uProjection * vec4(inPosition, 0.0, 1.0);
}
)";

// Multiplying by the vertex colour lets one shader tint sprites, colour glyphs and draw plain
// shapes from a white texel.
constexpr const char* FragmentSource = R"(in vec2 uv;
in vec4 color;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
    fragColor = texture(uTexture, uv) * color;
}
)";

} // namespace

UiRenderer::UiRenderer(Renderer& renderer)
    : renderer(renderer), shader(std::make_unique<gl::Shader>("UI", VertexSource, FragmentSource)),
      vertices(std::make_unique<gl::Buffer>(gl::BufferKind::Vertex, gl::BufferUsage::Stream)),
      indices(std::make_unique<gl::Buffer>(gl::BufferKind::Index, gl::BufferUsage::Stream)),
      layout(std::make_unique<gl::VertexLayout>()) {
    const int stride = static_cast<int>(sizeof(UiVertex));
    layout->SetAttribute(*vertices,
                         {0, 2, gl::AttributeType::Float, false, stride, offsetof(UiVertex, position)});
    layout->SetAttribute(*vertices, {1, 2, gl::AttributeType::Float, false, stride, offsetof(UiVertex, uv)});
    // Normalised bytes: the shader receives 0 to 255 as 0 to 1.
    layout->SetAttribute(*vertices,
                         {2, 4, gl::AttributeType::UnsignedByte, true, stride, offsetof(UiVertex, color)});
    layout->SetIndexBuffer(*indices);
}

// Defined here because the header only forward-declares the gl types, and unique_ptr needs them
// complete to delete them.
UiRenderer::~UiRenderer() = default;

void UiRenderer::RenderUI() {
    Draw(UISystem::Current().BuildDrawList(), Screen::Width(), Screen::Height());
}

const gl::Texture& UiRenderer::TextureFor(const UiTexture& texture) {
    if (texture.external != nullptr) {
        return *texture.external;
    }
    // Page ids must be distinct, since two pages sharing one would share a GPU texture. A first
    // lookup creates an empty entry, which is filled just below.
    PageTexture& page = pages[texture.id];
    if (!page.texture) {
        page.texture = std::make_unique<gl::Texture>(texture.width, texture.height, gl::TextureFormat::Rgba8,
                                                     texture.pixels.data());
        page.revision = texture.revision;
    } else if (page.revision != texture.revision) {
        // Passes pixels without a size, so a page must keep the dimensions its texture was created
        // with.
        page.texture->Upload(texture.pixels.data());
        page.revision = texture.revision;
    }
    return *page.texture;
}

void UiRenderer::Draw(const DrawList& drawList, int screenWidth, int screenHeight) {
    // Reset before the early return, so a frame without UI reports zero.
    drawCalls = 0;
    if (drawList.Commands().empty() || screenWidth <= 0 || screenHeight <= 0) {
        return;
    }
    gl::Device& device = renderer.Device();
    renderer.BindMainTarget();
    vertices->Upload(drawList.Vertices().data(), drawList.Vertices().size() * sizeof(UiVertex));
    indices->Upload(drawList.Indices().data(), drawList.Indices().size() * sizeof(std::uint32_t));
    device.UseShader(*shader);
    // The UI is laid out for the screen; the projection stretches it over whatever target is bound.
    shader->Set("uProjection", glm::ortho(0.0f, static_cast<float>(screenWidth), 0.0f,
                                          static_cast<float>(screenHeight), -1.0f, 1.0f));
    shader->Set("uTexture", 0);
    device.UseLayout(*layout);
    device.SetBlend(gl::BlendMode::Alpha);
    // With depth off, the command order alone decides what lies on top.
    device.SetDepth(gl::DepthMode::Off);
    // A radial fill's outline can run either way round, so winding cannot decide visibility.
    device.SetCull(gl::CullMode::None);
    device.SetScissor(0, 0, -1, -1);
    for (const UiDrawCommand& command : drawList.Commands()) {
        if (command.texture == nullptr || command.indexCount == 0) {
            continue;
        }
        device.BindTexture(0, TextureFor(*command.texture));
        // The start is a byte offset: first index 6 becomes 24.
        device.DrawIndexed(gl::Primitive::Triangles, static_cast<int>(command.indexCount),
                           gl::IndexType::UnsignedInt, command.firstIndex * sizeof(std::uint32_t));
        ++drawCalls;
    }
}

} // namespace engine
