/*
 * Checks how a camera rig follows a hero over flat ground. Attaching the camera fixes an offset
 * from the ground point at the view's centre to the rig, and following places the rig at the
 * hero's ground position plus that offset, at once or by gliding. Floor bounds, a screen area
 * reserved for the hero, timed glides to a point, a third-person anchor and tweens of zoom and
 * offset then modify that. The tests move the hero or start a motion, run frames and measure the
 * rig or project screen points back to the ground.
 */
#include "hero/CameraControl.h"
#include "engine/core/Errors.h"
#include "engine/core/Host.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

namespace game {
namespace {

constexpr int FramesPerSecond = 45;

// A hero at the origin and a rig 10 above the ground looking down at 60 degrees at it.
class CameraControlTest : public testing::Test {
protected:
    // The rig stands 10 / tan(60°), about 5.77, behind the origin, so its centre ray meets the
    // ground at the hero. It has to be posed before SetCamera, which takes the offset from the
    // current pose; here the offset equals the rig's own position.
    CameraControlTest() {
        rig.SetPosition({0.0f, 10.0f, -10.0f / std::tan(glm::radians(60.0f))});
        rig.SetRotation(engine::EulerToQuat({60.0f, 0.0f, 0.0f}));
        camera.SetFieldOfView(45.0f);
        control._TargetAnchor = &hero;
        control.SetCamera(&camera, nullptr);
        control.SetIsFollowing(true);
    }

    engine::Host host;
    engine::Scene& scene = host.GetScene();
    // The camera sits on the rig's own object, so moving the rig moves the view directly. The
    // order of these members matters, since each initialiser uses the ones above it.
    engine::Transform& hero = scene.CreateObject("Hero").GetTransform();
    engine::Transform& rig = scene.CreateObject("Rig").GetTransform();
    engine::Camera& camera = rig.GetSceneObject().AddComponent<engine::Camera>();
    CameraControl& control = scene.CreateObject("CameraControl").AddComponent<CameraControl>();
};

TEST_F(CameraControlTest, SetCameraLocksTheOffsetToTheGroundPointAtTheCentre) {
    EXPECT_EQ(control._DefaultFOV, 45.0f);
    const glm::vec3 centre = control.GetWorldPosAtViewportPoint(0.5f, 0.5f);
    EXPECT_NEAR(glm::length(centre), 0.0f, 1e-4f);
    EXPECT_NEAR(glm::distance(control._GroundCamOffset, rig.Position()), 0.0f, 1e-4f);
    EXPECT_EQ(control.GetTargetGroundPos({3.0f, 4.0f, 5.0f}), glm::vec3(3.0f, 0.0f, 5.0f));
    // A ray parallel to the ground reports distance 0: the ray's own start.
    rig.SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    const glm::vec3 parallel = control.GetWorldPosAtViewportPoint(0.5f, 0.5f);
    EXPECT_NEAR(parallel.y, 10.0f, 1e-4f);
}

TEST_F(CameraControlTest, WithoutDampingTheRigSitsExactlyAtTheOffsetAfterEveryStep) {
    const glm::vec3 offset = control._GroundCamOffset;
    for (int frame = 0; frame < 30; ++frame) {
        hero.SetPosition({0.3f * frame, 0.0f, -0.2f * frame});
        host.Frame();
        // Exact equality is intended: without damping the rig is set to the sum, so it may neither
        // lag by a frame nor build up rounding error over the 30 frames.
        ASSERT_EQ(rig.Position(), hero.Position() + offset) << "frame " << frame;
    }
}

TEST_F(CameraControlTest, WithDampingTheRigGlidesAndStopsWithinTolerance) {
    control._Damping = true;
    const glm::vec3 offset = control._GroundCamOffset;
    hero.SetPosition({4.0f, 0.0f, 0.0f});
    const glm::vec3 target = hero.Position() + offset;
    float previous = glm::distance(rig.Position(), target);
    host.Frame();
    EXPECT_GT(glm::distance(rig.Position(), target), 1.0f); // it glides, it does not jump
    int frames = 1;
    // The limit of 450 frames keeps a rig that never settles from hanging the test. Each turn also
    // demands a strictly smaller distance, so overshooting or stalling fails at once.
    while (glm::distance(rig.Position(), target) > control._FollowTolerance &&
           frames < 10 * FramesPerSecond) {
        ASSERT_LT(glm::distance(rig.Position(), target), previous);
        previous = glm::distance(rig.Position(), target);
        host.Frame();
        ++frames;
    }
    EXPECT_LT(frames, 3 * FramesPerSecond);
    const glm::vec3 settled = rig.Position();
    // Within the tolerance the glide has to end completely: another second of frames may not shift
    // the rig even slightly.
    host.Step(FramesPerSecond);
    EXPECT_EQ(rig.Position(), settled);
}

// Over a floor rectangle the rig stops where the view reaches its edge; a view deeper than the floor sits
// centred on it; the hero's part of the screen wins over both.
TEST_F(CameraControlTest, TheViewIsHeldOverTheFloorAsFarAsTheHerosPartOfTheScreenAllows) {
    const auto edge = [&](float vx, float vy) { return control.GetWorldPosAtViewportPoint(vx, vy); };
    // Gives the hero's horizontal place on the screen, 0 at the left and 1 at the right. The hero
    // is turned into camera space, x / z is divided by the half width of the view at depth 1, and
    // the resulting -1..1 is mapped to 0..1. A hero straight ahead has x = 0 and gives 0.5.
    const auto heroColumn = [&] {
        const glm::vec3 local = glm::inverse(rig.Rotation()) * (hero.Position() - rig.Position());
        const float tanHalf = std::tan(glm::radians(camera.FieldOfView()) * 0.5f);
        return 0.5f + local.x / local.z / (tanHalf * camera.Aspect()) * 0.5f;
    };
    control._ViewBoundsMin = {-10.0f, -30.0f};
    control._ViewBoundsMax = {10.0f, 30.0f};
    hero.SetPosition({9.0f, 0.0f, 0.0f});
    host.Frame();
    // The tilted view covers a trapezium on the ground, wider at the far side, so the larger x of
    // the two right corners is the one that meets the floor's edge.
    EXPECT_NEAR(std::max(edge(1.0f, 0.0f).x, edge(1.0f, 1.0f).x), 10.0f, 1e-3f) << "stops at the east edge";
    hero.SetPosition({-9.0f, 0.0f, 4.0f});
    host.Frame();
    EXPECT_NEAR(std::min(edge(0.0f, 0.0f).x, edge(0.0f, 1.0f).x), -10.0f, 1e-3f) << "and at the west edge";
    EXPECT_NEAR(edge(0.5f, 0.5f).z, 4.0f, 1e-3f) << "following freely along the deep axis";

    // The floor is now 6 deep. From a height of 10, with rays 82.5° and 37.5° below the horizon,
    // the view covers the ground from about 1.3 to 13.0 ahead of the rig, some 11.7 deep, so it
    // cannot fit.
    control._ViewBoundsMin.y = -3.0f;
    control._ViewBoundsMax.y = 3.0f;
    hero.SetPosition({0.0f, 0.0f, 2.5f});
    host.Frame();
    // The near and far edges add up to 0 when they lie equally far either side of the floor's
    // middle, z = 0.
    EXPECT_NEAR(edge(0.5f, 0.0f).z + edge(0.5f, 1.0f).z, 0.0f, 1e-3f) << "too deep: centred on the floor";

    // The hero may now stand between 0.3 and 0.7 of the screen's width. At x = 9 the bounds alone
    // would leave him right of 0.7, so the view gives up the floor's edge to bring him back to
    // that limit.
    control._HeroArea = {0.3f, 0.0f, 0.7f, 1.0f};
    hero.SetPosition({9.0f, 0.0f, 0.0f});
    host.Frame();
    EXPECT_NEAR(heroColumn(), 0.7f, 1e-3f) << "the view follows past the edge to keep the hero in its part";
    EXPECT_GT(edge(1.0f, 0.0f).x, 10.0f);
}

TEST_F(CameraControlTest, GlideRestsThenFollowsTheHeroAgain) {
    const glm::vec3 offset = control._GroundCamOffset;
    control.MoveCameraCenterTo({5.0f, 3.0f, 7.0f}, 0.2f, 2.0f);
    // The requested height of 3 is dropped: the centre moves to the ground point below, and the
    // offset supplies the rig's height.
    const glm::vec3 above = glm::vec3(5.0f, 0.0f, 7.0f) + offset;
    int frames = 0;
    while (!control.IsAutoMovingStatic() && frames < 5 * FramesPerSecond) {
        host.Frame();
        ++frames;
    }
    ASSERT_TRUE(control.IsAutoMovingStatic());
    EXPECT_LE(glm::distance(rig.Position(), above), control._FollowTolerance);
    EXPECT_GT(frames, 5); // a glide, not a jump

    hero.SetPosition({-2.0f, 0.0f, 1.0f}); // the hero moves meanwhile: the rig rests
    const glm::vec3 resting = rig.Position();
    // The rest lasts 2 s, which is 90 frames. After 89 it must still hold, and two more carry it
    // past the end, leaving a frame of slack for the step on which the rest began.
    host.Step(2 * FramesPerSecond - 1);
    EXPECT_EQ(rig.Position(), resting);
    EXPECT_TRUE(control.IsAutoMoving());
    host.Step(2);
    EXPECT_FALSE(control.IsAutoMoving());
    host.Frame();
    EXPECT_EQ(rig.Position(), hero.Position() + offset);
}

TEST_F(CameraControlTest, ThirdPersonRidesAnAnchorOnTheHero) {
    control._CameraAngle = CameraAngle::ThirdPerson;
    // The angle is only a setting until the reset applies it; the anchor is looked for after this
    // call.
    control.ResetCamera();
    ASSERT_TRUE(control._ThirdPersonAnchor);
    EXPECT_EQ(control._ThirdPersonAnchor->GetSceneObject().Name(), "ThirdPersonAnchor");
    EXPECT_EQ(control._ThirdPersonAnchor->Parent(), &hero);
    const glm::vec3 start = rig.Position();
    hero.SetPosition({1.0f, 0.0f, 2.0f});
    host.Frame();
    EXPECT_NEAR(glm::distance(rig.Position(), start + glm::vec3(1.0f, 0.0f, 2.0f)), 0.0f, 1e-4f);
}

TEST_F(CameraControlTest, ZoomAndOffsetTweenTheCamera) {
    engine::Transform& lens = scene.CreateObject("Lens", &rig).GetTransform();
    engine::Camera& lensCamera = lens.GetSceneObject().AddComponent<engine::Camera>();
    // The lens is a child of the rig, and passing both separates the two motions: following moves
    // the rig, while the offset tweens change the lens's local pose.
    control.SetCamera(&lensCamera, &rig);
    control.Zoom(30.0f, 1.0f);
    control.OffsetTo({0.0f, -15.0f, 0.0f}, {-20.0f, 0.0f, 0.0f}, 1.0f, false);
    // One frame more than the 45 of the one-second tweens, so both have reached their end values
    // and can be compared exactly.
    host.Step(FramesPerSecond + 1);
    EXPECT_EQ(lensCamera.FieldOfView(), 30.0f);
    EXPECT_EQ(lens.LocalPosition(), glm::vec3(0.0f, -15.0f, 0.0f));
    EXPECT_NEAR(engine::AngleBetween(lens.LocalRotation(), engine::EulerToQuat({-20.0f, 0.0f, 0.0f})), 0.0f,
                1e-3f);

    control.Zoom(45.0f, 0.1f);
    control.ResetOffset(0.1f);
    // 45 / 4 is 11 frames, about 0.24 s, well over the 0.1 s of both tweens.
    host.Step(FramesPerSecond / 4);
    EXPECT_EQ(lensCamera.FieldOfView(), 45.0f);
    EXPECT_EQ(lens.LocalPosition(), glm::vec3(0.0f));
    EXPECT_EQ(control._CameraPosOffset, glm::vec3(0.0f));

    // The reset above brought the stored offset back to zero, so the lens ends exactly at the
    // amount passed here.
    control.Offset({1.0f, 0.0f, 0.0f}, {}, 0.1f, false);
    host.Step(FramesPerSecond / 4);
    EXPECT_EQ(lens.LocalPosition(), glm::vec3(1.0f, 0.0f, 0.0f));
}

TEST_F(CameraControlTest, WithoutACameraTheStepIsSkippedAndTweensRefuse) {
    CameraControl& bare = scene.CreateObject("Bare").AddComponent<CameraControl>();
    bare._TargetAnchor = &hero;
    bare.SetIsFollowing(true);
    // A following control with a target but no camera has to get through its frames without
    // throwing; a direct request to zoom is refused with an error instead.
    host.Step(3);
    EXPECT_THROW(bare.Zoom(30.0f, 1.0f), engine::NullReferenceError);
}

} // namespace
} // namespace game
