/*
 * Covers how input becomes movement in the hero's controller. A joystick or the keyboard axes give
 * a tilt, the main camera's heading turns it into a direction on the ground, and fixed steps move
 * the hero at up to 5 units a second. Counters in the shared rig record when movement starts and
 * stops. The camera is found when the component starts, so tests that use one create it first and
 * step the host before asking for a direction.
 */
#include "hero/SimpleCharacterController.h"

#include "support/CharacterRig.h"
#include "support/LogCapture.h"

#include "engine/input/Input.h"
#include "engine/ui/Joystick.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using engine::Input;
using game::SimpleCharacterController;

// A joystick whose tilt is set directly by the test, with no touch input needed.
struct FixedStick : engine::Joystick {
    float Horizontal() const override { return h; }
    float Vertical() const override { return v; }
    float h = 0.0f;
    float v = 0.0f;
};

// What the hero's controller adds to the engine's: its input. The movement itself is tested with the
// engine's controller.
class SimpleCharacterControllerTest : public testing::Test,
                                      public testsupport::CharacterRig<SimpleCharacterController> {};

TEST_F(SimpleCharacterControllerTest, StartAndStopFireOnceEachAndFreezeStops) {
    Ground();
    SimpleCharacterController& hero = Walk(glm::vec3(0));
    auto& stick = hero.GetSceneObject().AddComponent<FixedStick>();
    hero.SetJoyStick(&stick);
    Input::SetAxis("Vertical", -1.0f); // the joystick, once set, wins over the keys

    // Full tilt gives 5 units a second, so 0.5 gives 2.5. The positive sign also shows that the
    // stick is read and not the key axis, which points backwards.
    stick.v = 0.5f;
    FixedSteps(5);
    EXPECT_EQ(starts, 1);
    EXPECT_NEAR(hero.Velocity().z, 2.5f, 1e-5f) << "half a tilt, half the speed";
    stick.v = 0.0f;
    FixedSteps(5);
    EXPECT_EQ(stops, 1);
    stick.v = 1.0f;
    FixedSteps(5);
    EXPECT_EQ(starts, 2);
    EXPECT_EQ(stops, 1);

    // The stick stays fully tilted, so the stop comes from the freeze alone. While frozen, that
    // same tilt must neither move the hero nor count as a new start.
    hero.SetFreezeHorizontal(true);
    FixedSteps(1);
    EXPECT_EQ(stops, 2);
    const glm::vec3 frozenAt = hero.GetTransform().Position();
    FixedSteps(5);
    EXPECT_EQ(hero.GetTransform().Position(), frozenAt);
    EXPECT_EQ(starts, 2);
}

TEST_F(SimpleCharacterControllerTest, KeyboardAxesDriveItWithoutAJoystick) {
    Ground();
    SimpleCharacterController& hero = Walk(glm::vec3(0));
    Input::SetAxis("Horizontal", 1.0f);
    FixedSteps(10);
    // Ten fixed steps at 5 units a second, each kStep long.
    EXPECT_NEAR(hero.GetTransform().Position().x, 10 * 5 * kStep, 1e-4f);
    EXPECT_NEAR(hero.GetTransform().Position().z, 0.0f, 1e-5f);
}

TEST_F(SimpleCharacterControllerTest, MovesAlongTheCameraForwardFlattenedOntoTheGround) {
    Ground();
    engine::SceneObject& camera = host.GetScene().CreateObject("camera");
    camera.SetTag("MainCamera");
    camera.GetTransform().SetPosition(glm::vec3(0, 10, -10));
    camera.GetTransform().SetEulerAngles(glm::vec3(40, 30, 0)); // looking down and to the right
    SimpleCharacterController& hero = Walk(glm::vec3(0));
    host.Step(1); // Start finds the camera

    Input::SetAxis("Vertical", 1.0f);
    // With a yaw of 30° the ground heading is (0.5, 0, 0.87); the 40° pitch must not show in it.
    const glm::vec3 flatForward(std::sin(glm::radians(30.0f)), 0, std::cos(glm::radians(30.0f)));
    EXPECT_NEAR(glm::distance(hero.GetMovementDirection(), flatForward), 0.0f, 1e-5f);
    const glm::vec3 before = hero.GetTransform().Position();
    hero.UpdateMovement(hero.GetMovementDirection(), kStep);
    // Flattening has to restore the full length. Just dropping the height of a view tilted by 40°
    // would leave 5 * cos(40°), about 3.8.
    EXPECT_NEAR(glm::length(hero.Velocity()), 5.0f, 1e-4f);
    EXPECT_NEAR(glm::distance(hero.GetTransform().Position() - before, flatForward * 5.0f * kStep), 0.0f,
                1e-5f);

    Input::SetAxis("Vertical", 0.0f);
    Input::SetAxis("Horizontal", 1.0f);
    const glm::vec3 flatRight(std::cos(glm::radians(30.0f)), 0, -std::sin(glm::radians(30.0f)));
    EXPECT_NEAR(glm::distance(hero.GetMovementDirection(), flatRight), 0.0f, 1e-5f);
}

TEST_F(SimpleCharacterControllerTest, TheFirstActiveMainCameraSetsTheWay) {
    Ground();
    // Each yaw gives a different forward, so the result tells which camera was used: +x for the
    // inactive one, -x for the first active one, -z for the second.
    const struct {
        const char* name;
        float yaw;
        bool active;
    } cameras[] = {{"off", 90, false}, {"first on", -90, true}, {"second on", 180, true}};
    for (const auto& c : cameras) {
        engine::SceneObject& camera = host.GetScene().CreateObject(c.name);
        camera.SetTag("MainCamera");
        camera.GetTransform().SetEulerAngles(glm::vec3(0, c.yaw, 0));
        camera.SetActive(c.active);
    }
    SimpleCharacterController& hero = Walk(glm::vec3(0));
    host.Step(1);
    Input::SetAxis("Vertical", 1.0f);
    EXPECT_NEAR(glm::distance(hero.GetMovementDirection(), glm::vec3(-1, 0, 0)), 0.0f, 1e-5f);
}

TEST_F(SimpleCharacterControllerTest, WithoutACapsuleItSaysSoAndProbesWithAPoint) {
    // The capture has to exist before the component is added, since the warning is expected
    // without a single step.
    testsupport::LogCapture log;
    engine::SceneObject& object = host.GetScene().CreateObject("ghost");
    object.AddComponent<SimpleCharacterController>();
    EXPECT_EQ(log.Messages(engine::LogType::Warning),
              std::vector<std::string>{
                  "SimpleCharacterController on ghost has no CapsuleCollider: it probes with a point"});
}

} // namespace
