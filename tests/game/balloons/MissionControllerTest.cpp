/*
 * Checks when balloon waves are sent and which level their balloons get, by running the scene
 * frame by frame through the host. Each test begins with one frame, which brings the first wave,
 * and then reads the controller's wave count and clock or the balloon manager's contents. A pause
 * arrives over the message bus and a zero time scale through the engine clock, and both must hold
 * the mission clock still.
 */
#include "support/ArenaFixture.h"

#include "kit/BusMessages.h"
#include "kit/MessageBus.h"
#include "progression/MissionDataManager.h"

#include "engine/core/Time.h"

namespace game {
namespace {

// The wave clock runs: the scene as the game builds it.
class MissionControllerTest : public testsupport::ArenaFixture {
protected:
    MissionControllerTest() : ArenaFixture(true) { player.SetEnabled(false); }
    MissionController& controller = MissionController::Instance();
    // Sums the amounts in the current mission's wave list, so the same call gives 12 in mission 0
    // and 10 once the score has moved the game to mission 1.
    std::size_t FirstWave() const {
        std::size_t count = 0;
        for (const std::string& entry : MissionDataManager::Instance().CurrentConfig().waves) {
            count += static_cast<std::size_t>(MissionDataManager::ResolveWave(entry).Amount);
        }
        return count;
    }
};

TEST_F(MissionControllerTest, WavesComeAtTheFirstFrameThenAfterMoreThanTenUnpausedSeconds) {
    const std::size_t wave = FirstWave();
    host.Step(1);
    EXPECT_EQ(controller.WaveCount(), 1);
    EXPECT_EQ(BalloonManager::Instance().Count(), wave);

    // 10 s is 450 frames of 1/45 s (the first frame counts): the next wave waits until the sum passes 10.
    host.Step(447);
    EXPECT_EQ(controller.WaveCount(), 1);
    MessageBus::Instance().Publish(GamePause{});
    const float delta = controller.MissionDelta();
    host.Step(900);
    EXPECT_EQ(controller.WaveCount(), 1) << "paused time does not count";
    EXPECT_EQ(controller.MissionDelta(), delta);
    MessageBus::Instance().Publish(GameResume{});
    // This is unpaused frame 449, still short of ten seconds; the three frames after it pass the
    // limit with one to spare.
    host.Step(1);
    EXPECT_EQ(controller.WaveCount(), 1);
    host.Step(3);
    EXPECT_EQ(controller.WaveCount(), 2);
    EXPECT_LT(controller.MissionDelta(), 3.0f / 45.0f) << "the clock starts again from 0";
}

TEST_F(MissionControllerTest, WithTheTimeScaleAtZeroNoWavesCome) {
    host.Step(1);
    engine::Time::SetTimeScale(0.0f);
    const float delta = controller.MissionDelta();
    host.Step(1000);
    EXPECT_EQ(controller.WaveCount(), 1);
    EXPECT_EQ(controller.MissionDelta(), delta);
}

TEST_F(MissionControllerTest, ACompletedMissionRaisesTheLevelOfBalloonsSpawnedLater) {
    host.Step(1);
    for (BaseBalloon* balloon : BalloonManager::Instance().AllBoids()) {
        EXPECT_EQ(balloon->_ActorData.Level, 0);
    }
    MissionDataManager& missions = MissionDataManager::Instance();
    ASSERT_TRUE(missions.AddScores(missions.NxtMissionScore()));
    ASSERT_EQ(missions.CurrentMission(), 1);
    controller.NextWaves();
    BalloonManager::Instance().UpdateBoidsData();
    int raised = 0;
    for (BaseBalloon* balloon : BalloonManager::Instance().AllBoids()) {
        // The first wave is still on the field but not at level 1, so the sum counts just the 10
        // new balloons out of 22.
        raised += balloon->_ActorData.Level == 1 ? 1 : 0;
    }
    EXPECT_EQ(static_cast<std::size_t>(raised), FirstWave()) << "mission 1's wave at level 1";
    EXPECT_EQ(BalloonManager::Instance().Count(), 12u + 10u) << "mission 0 sends 12, mission 1 sends 10";
}

} // namespace
} // namespace game
