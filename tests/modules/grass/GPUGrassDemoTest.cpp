/*
 * Drives GPUGrassDemo through simulated key presses and public fields, then reads the results from
 * the character's transform, the grass material and the renderer. Keys and fields are set first
 * and take effect when the host steps. The fixture needs no graphics context; the anti-aliasing
 * test creates one, because it asks the driver for its limits and draws an image.
 */
#include "grass/GPUGrassDemo.h"
#include "grass/GrassRenderer.h"

#include "engine/core/Host.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/gl/Context.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <epoxy/gl.h>
#include <glm/geometric.hpp>

namespace game::test {
namespace {

using engine::KeyCode;

/// A headless host with one character turned a quarter to the right (forward is +x), one grass patch
/// and the demo driving both.
class GPUGrassDemoTest : public ::testing::Test {
protected:
    // Input is shared by the whole process, so it is reset before and after each test to keep held
    // keys from reaching the next one.
    void SetUp() override {
        engine::Input::Reset();
        // With the character turned, its forward and right differ from the world's z and x, so a
        // walk along the world axes would fail.
        character.GetTransform().SetEulerAngles({0.0f, 90.0f, 0.0f});
        demo.m_Character = {engine::Ref<engine::SceneObject>(&character)};
        demo.m_Grass = {engine::Ref<engine::SceneObject>(&grass)};
    }
    void TearDown() override { engine::Input::Reset(); }

    engine::Host host;
    // The references below are initialised from host, and members are built in order of
    // declaration, so host must stay above them.
    engine::SceneObject& character = host.GetScene().CreateObject("Character");
    engine::SceneObject& grass = [this]() -> engine::SceneObject& {
        engine::SceneObject& patch = host.GetScene().CreateObject("Grass");
        patch.AddComponent<GrassRenderer>();
        return patch;
    }();
    GPUGrassDemo& demo = host.GetScene().CreateObject("Demo").AddComponent<GPUGrassDemo>();
};

TEST_F(GPUGrassDemoTest, ArrowKeysWalkTheCharacterFourUnitsASecond) {
    // Both directions are read once, before the walk; the cases below therefore also need the
    // character to keep its heading.
    const glm::vec3 forward = character.GetTransform().Forward();
    const glm::vec3 right = character.GetTransform().Right();
    struct Case {
        std::vector<KeyCode> held;
        glm::vec3 direction;
    };
    const std::vector<Case> cases = {
        {{}, glm::vec3(0.0f)},
        {{KeyCode::UpArrow}, forward},
        {{KeyCode::DownArrow}, -forward},
        {{KeyCode::RightArrow}, right},
        {{KeyCode::LeftArrow}, -right},
        // Left wins over right, right over back, back over forward.
        {{KeyCode::LeftArrow, KeyCode::RightArrow, KeyCode::UpArrow}, -right},
        {{KeyCode::RightArrow, KeyCode::DownArrow}, right},
        {{KeyCode::DownArrow, KeyCode::UpArrow}, -forward},
    };
    for (const Case& c : cases) {
        // Releases the keys of the previous case, which would otherwise still be held.
        engine::Input::Reset();
        for (KeyCode key : c.held) {
            engine::Input::SetKey(key, true);
        }
        // The character is not put back between cases, so the movement is measured from where this
        // one starts.
        const glm::vec3 before = character.GetTransform().Position();
        // 45 frames make one second, so the distance covered equals the speed in units a second.
        host.Step(45);
        const glm::vec3 moved = character.GetTransform().Position() - before;
        // Comparing the whole vector shows that a single key wins: adding up left and up would
        // give a diagonal and fail.
        EXPECT_NEAR(glm::distance(moved, c.direction * 4.0f), 0.0f, 1e-3f)
            << "with " << c.held.size() << " keys held, moved (" << moved.x << ", " << moved.y << ", "
            << moved.z << ")";
    }
}

TEST_F(GPUGrassDemoTest, SetsTheGrassMaterialsFromItsFields) {
    demo.m_Tessellation = 5;
    demo.m_DistanceLod = true;
    demo.m_WindStrength = 0.9f;
    demo.m_ForceRange = 2.0f;
    demo.m_EnableTrail = false;
    host.Step(1);
    ASSERT_EQ(demo.m_GrassRdr.size(), 1u);
    // The pointer is used again after the second step, so the demo must update this same material
    // and not replace it.
    const engine::Material* material = grass.GetComponent<GrassRenderer>()->Material();
    ASSERT_NE(material, nullptr);
    EXPECT_EQ(material->GetFloat("_Tessellation"), 5.0f);
    EXPECT_EQ(material->GetFloat("_WindStrength"), 0.9f);
    EXPECT_EQ(material->GetFloat("_ForceRange"), 2.0f);
    EXPECT_EQ(material->GetFloat("_TessellationMaxDist"), 32.0f);
    EXPECT_TRUE(material->IsKeywordEnabled("ENABLE_DIST_LOD"));
    EXPECT_FALSE(material->IsKeywordEnabled("ENABLE_TRAIL"));
    // A tessellation of 5 gives 5 * 5 cells, and the count stays at the full number although
    // distance LOD is on.
    EXPECT_EQ(grass.GetComponent<GrassRenderer>()->BladeCount(), 5 * 5 * GrassRenderer::BladesPerCell);

    // Swaps both switches, since a demo that could only turn keywords on would have passed so far.
    demo.m_DistanceLod = false;
    demo.m_EnableTrail = true;
    host.Step(1);
    EXPECT_FALSE(material->IsKeywordEnabled("ENABLE_DIST_LOD"));
    EXPECT_TRUE(material->IsKeywordEnabled("ENABLE_TRAIL"));
}

// The demo asks for 8 samples per pixel at its first frame; the driver may offer fewer.
TEST(GPUGrassDemoDrawn, AsksTheRendererForEightTimesAntiAliasing) {
    // The context comes first because the renderer needs it, and being declared first it is also
    // destroyed last.
    engine::gl::OffscreenContext context;
    engine::Host host;
    // Starts with one sample, so a higher count after the step must come from the demo.
    auto& renderer = host.AddSubsystem<engine::Renderer>(
        host, engine::RendererOptions{.width = 64, .height = 64, .samples = 1});
    host.GetScene().CreateObject("Camera").AddComponent<engine::Camera>();
    host.GetScene().CreateObject("Demo").AddComponent<GPUGrassDemo>();
    GLint most = 1;
    glGetIntegerv(GL_MAX_SAMPLES, &most);
    ASSERT_GT(most, 1) << "the driver offers no multisampling to ask for";
    host.Step(1);
    // A driver limit of 4 gives 4, a limit of 16 gives 8.
    EXPECT_EQ(renderer.Samples(), std::min(GPUGrassDemo::AntiAliasingSamples, static_cast<int>(most)));
    EXPECT_EQ(renderer.Capture().width, 64) << "the new image is the one drawn and read";
}

} // namespace
} // namespace game::test
