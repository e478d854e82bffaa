/*
 * Runs ProceduralPyramidRenderer against a real offscreen graphics context and checks its buffers,
 * its picture, its animation and its bounds. The fixture prepares an inactive object; a test sets
 * the fields, activates it and steps the host, which dispatches the compute work and draws.
 * Activation builds the buffers and disabling releases them, which the tests follow through the
 * process-wide count of live buffers. The last test does without context and renderer.
 */
#include "engine/render/OffscreenGl.h"

#include "pyramids/ProceduralPyramidRenderer.h"

#include "engine/core/Host.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshShapes.h"
#include "engine/render/Model.h"
#include "engine/render/Renderer.h"
#include "engine/render/gl/ComputeBuffer.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

namespace game::test {
namespace {

using engine::test::OffscreenGlTest;

// Two triangles per quad: 10 by 5 quads give 100 triangles.
std::shared_ptr<engine::MeshData> Grid(int quadsX, int quadsZ) {
    return std::make_shared<engine::MeshData>(engine::MeshShapes::Grid(quadsX, quadsZ));
}

/// A headless host drawing into a 64 x 64 image, a camera above the origin looking down, and a pyramid
/// renderer over a 100-triangle grid, built inactive so its fields are set before it is enabled.
class ProceduralPyramidRendererTest : public OffscreenGlTest {
protected:
    void SetUp() override {
        // The base class must run first, as the renderer created below needs its graphics context.
        OffscreenGlTest::SetUp();
        host = std::make_unique<engine::Host>();
        renderer =
            &host->AddSubsystem<engine::Renderer>(*host, engine::RendererOptions{.width = 64, .height = 64});
        engine::SceneObject& cameraObject = host->GetScene().CreateObject("Camera");
        cameraObject.GetTransform().SetPosition({0.0f, 8.0f, 0.0f});
        cameraObject.GetTransform().SetEulerAngles({90.0f, 0.0f, 0.0f});
        cameraObject.AddComponent<engine::Camera>().SetBackgroundColor({0.0f, 0.0f, 1.0f, 1.0f});
        object = &host->GetScene().CreateObject("Pyramids");
        object->SetActive(false);
        pyramids = &object->AddComponent<ProceduralPyramidRenderer>();
        pyramids->sourceMesh = Grid(10, 5);
        pyramids->material = engine::Material::Load("Pyramid");
    }
    void TearDown() override {
        // The host goes before the context, so that buffers are released while the context still
        // exists. The raw pointers below are invalid from here on.
        host.reset();
        OffscreenGlTest::TearDown();
    }

    std::unique_ptr<engine::Host> host;
    engine::Renderer* renderer = nullptr;
    engine::SceneObject* object = nullptr;
    ProceduralPyramidRenderer* pyramids = nullptr;
};

TEST_F(ProceduralPyramidRendererTest, HundredTrianglesGiveThreeHundredInTwoGroups) {
    object->SetActive(true);
    ASSERT_TRUE(pyramids->Initialized());
    // 100 triangles do not fit into one thread group, so the count is rounded up to 2. Each
    // triangle becomes a pyramid of three sides, hence room for 300.
    EXPECT_EQ(pyramids->DispatchSize(), 2);
    EXPECT_EQ(pyramids->DrawBuffer()->Count(), 300u);
    host->Step(2);

    // Still 300 after two frames, so the counter must start again from zero in each frame instead
    // of adding up.
    EXPECT_EQ(pyramids->DrawBuffer()->CounterValue(), 300u);
    std::array<std::uint32_t, 4> arguments{};
    pyramids->ArgsBuffer()->GetData(arguments.data(), sizeof(arguments));
    // 300 triangles with 3 vertices each make 900 vertices, drawn as one instance from offset 0.
    EXPECT_EQ(arguments, (std::array<std::uint32_t, 4>{900, 1, 0, 0}));
    // One indirect draw of the pyramids, whatever else the frame drew.
    EXPECT_GE(renderer->Stats().drawCalls, 1);
}

TEST_F(ProceduralPyramidRendererTest, PyramidsShowInThePicture) {
    pyramids->animationFrequency = 0.0f; // sin(0) = 0: flat pyramids, the grid itself
    object->SetActive(true);
    host->Step(1);
    const engine::Image flat = renderer->Capture();
    const engine::test::Rgba centre = engine::test::PixelAt(flat.pixels, flat.width, 32, 32);
    // The test rejects only the blue background, so it does not depend on the exact shade of the
    // material.
    EXPECT_FALSE(centre.b > 200 && centre.r < 50)
        << "the grid under the camera is not drawn: " << engine::test::Describe(centre);
    const engine::test::Rgba corner = engine::test::PixelAt(flat.pixels, flat.width, 1, 1);
    EXPECT_GT(corner.b, 200) << "the background should stay blue: " << engine::test::Describe(corner);
}

TEST_F(ProceduralPyramidRendererTest, HeightFollowsTheSine) {
    object->SetActive(true);
    // The extremes start at the opposite ends, so the first frame replaces both.
    float lowest = 1.0f;
    float highest = -1.0f;
    // Two seconds past one period of 2 pi seconds, at 45 frames a second.
    for (int frame = 0; frame < 45 * 9; ++frame) {
        host->Step(1);
        const float expected = std::sin(static_cast<float>(engine::Time::TimeSinceStart()));
        ASSERT_NEAR(pyramids->CurrentHeight(), expected, 1e-5f) << "at frame " << frame;
        lowest = std::min(lowest, pyramids->CurrentHeight());
        highest = std::max(highest, pyramids->CurrentHeight());
    }
    // A frame falls within 1/90 second of each peak, where the sine is less than 0.0001 away from
    // 1, well inside the tolerance.
    EXPECT_NEAR(lowest, -1.0f, 1e-3f);
    EXPECT_NEAR(highest, 1.0f, 1e-3f);
}

TEST_F(ProceduralPyramidRendererTest, EnablingTwiceRebuildsWithoutLeaking) {
    // The count covers the whole process, so the checks compare with this starting value and not
    // with zero.
    const int before = engine::gl::ComputeBuffer::LiveGlBuffers();
    object->SetActive(true);
    // Four buffers and the append buffer's counter.
    EXPECT_EQ(engine::gl::ComputeBuffer::LiveGlBuffers(), before + 5);
    // Called directly while already enabled, with no disabling in between, so it has to release
    // the old buffers itself.
    pyramids->OnEnable();
    EXPECT_EQ(engine::gl::ComputeBuffer::LiveGlBuffers(), before + 5);
    EXPECT_TRUE(pyramids->Initialized());
    EXPECT_NE(pyramids->DrawBuffer(), nullptr);
    host->Step(1);
    EXPECT_EQ(pyramids->DrawBuffer()->CounterValue(), 300u) << "the rebuilt buffers draw as the first did";

    pyramids->SetEnabled(false);
    EXPECT_FALSE(pyramids->Initialized());
    EXPECT_EQ(engine::gl::ComputeBuffer::LiveGlBuffers(), before);
    host->Step(1); // a disabled renderer dispatches and draws nothing
}

TEST_F(ProceduralPyramidRendererTest, AMissingKernelLeavesItUnbuiltAndItsFramesDoNothing) {
    // A pointer to member selects which of the two shader names is broken in this round.
    for (std::string ProceduralPyramidRenderer::*shader :
         {&ProceduralPyramidRenderer::pyramidComputeShader,
          &ProceduralPyramidRenderer::triToVertComputeShader}) {
        // A new capture in each round keeps the first round's message from satisfying the second.
        const testsupport::LogCapture log;
        const int before = engine::gl::ComputeBuffer::LiveGlBuffers();
        pyramids->*shader = "Shaders/NoSuchKernel";
        object->SetActive(true);
        EXPECT_TRUE(log.Contains("No compute shader Shaders/NoSuchKernel.comp"));
        EXPECT_FALSE(pyramids->Initialized());
        EXPECT_EQ(pyramids->DrawBuffer(), nullptr);
        EXPECT_EQ(engine::gl::ComputeBuffer::LiveGlBuffers(), before);
        host->Step(2);
        // Deactivated so that the next round's SetActive(true) enables it afresh; both names are
        // restored so that only one is wrong at a time.
        object->SetActive(false);
        pyramids->pyramidComputeShader = "Shaders/PyramidKernel";
        pyramids->triToVertComputeShader = "Shaders/TriToVert";
    }
}

TEST_F(ProceduralPyramidRendererTest, RotatedBoundsHoldTheWholeBox) {
    object->GetTransform().SetPosition({1.0f, 2.0f, -3.0f});
    object->GetTransform().SetEulerAngles({30.0f, 45.0f, 10.0f});
    object->GetTransform().SetLocalScale({2.0f, 1.0f, 0.5f});
    // Off-centre and with three different extents, so that a mixed-up axis or a forgotten offset
    // changes the result.
    const ProceduralPyramidRenderer::Bounds local{{0.5f, -1.0f, 0.0f}, {1.0f, 2.0f, 3.0f}};
    const ProceduralPyramidRenderer::Bounds world = pyramids->TransformBounds(local);
    const glm::mat4 toWorld = object->GetTransform().LocalToWorldMatrix();
    glm::vec3 reach(0.0f);
    for (int corner = 0; corner < 8; ++corner) {
        // The three low bits of the corner number choose the signs: corner 5, binary 101, gives
        // (+1, -1, +1).
        const glm::vec3 sign((corner & 1) ? 1.0f : -1.0f, (corner & 2) ? 1.0f : -1.0f,
                             (corner & 4) ? 1.0f : -1.0f);
        const glm::vec3 point = glm::vec3(toWorld * glm::vec4(local.center + sign * local.extents, 1.0f));
        reach = glm::max(reach, glm::abs(point - world.center));
    }
    const glm::vec3 centre = glm::vec3(toWorld * glm::vec4(local.center, 1.0f));
    for (int axis = 0; axis < 3; ++axis) {
        EXPECT_NEAR(world.center[axis], centre[axis], 1e-5f);
        // Every corner inside, and the box no larger than the corners need.
        EXPECT_NEAR(world.extents[axis], reach[axis], 1e-4f) << "axis " << axis;
    }
}

TEST_F(ProceduralPyramidRendererTest, LocalBoundsGrowByTheHeight) {
    // Set before activation, because the bounds are read without a frame having run.
    pyramids->pyramidHeight = 2.0f;
    object->SetActive(true);
    EXPECT_EQ(pyramids->LocalBounds().center, glm::vec3(0.0f));
    // The 10 by 5 grid reaches 5 and 2.5 units from its centre. Half the height of 2 is added on
    // each axis, which also gives the flat grid a vertical extent of 1.
    EXPECT_EQ(pyramids->LocalBounds().extents, glm::vec3(5.0f + 1.0f, 1.0f, 2.5f + 1.0f));
}

// Uses neither the fixture nor a graphics context, so activation and the three frames have to get
// by without one.
TEST(ProceduralPyramidRenderer, WithoutARendererHoldsNothingAndDrawsNothing) {
    engine::Host host;
    engine::SceneObject& object = host.GetScene().CreateObject("Pyramids");
    object.SetActive(false);
    auto& pyramids = object.AddComponent<ProceduralPyramidRenderer>();
    pyramids.sourceMesh = Grid(2, 2);
    object.SetActive(true);
    host.Step(3);
    EXPECT_FALSE(pyramids.Initialized());
}

} // namespace
} // namespace game::test
