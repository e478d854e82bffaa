/*
 * Adds up unfrozen frame time and, once it passes ten seconds, hands the current mission's waves
 * to the balloon manager. Start, Restart and Update all spawn through NextWaves, which asks for
 * the mission's configuration anew on each call.
 */
#include "balloons/MissionController.h"

#include "balloons/BalloonManager.h"
#include "kit/BusMessages.h"
#include "kit/MessageBus.h"
#include "progression/MissionDataManager.h"

#include "engine/core/Time.h"

#include <string>

namespace game {

void MissionController::Awake() {
    SubscribePause(*this);
}

void MissionController::OnDestroy() {
    UnsubscribePause(*this);
}

void MissionController::Start() {
    NextWaves();
}

void MissionController::Update() {
    if (isFrozen) {
        return;
    }
    missionDelta += engine::Time::DeltaTime();
    if (missionDelta > 10.0f) {
        // Time beyond the limit is dropped, not carried over: at 10.02 the clock returns to 0, so
        // one long frame spawns a single set.
        missionDelta = 0.0f;
        NextWaves();
    }
}

void MissionController::NextWaves() {
    ++waveCount;
    BalloonManager& manager = BalloonManager::Instance();
    for (const std::string& entry : MissionDataManager::Instance().CurrentConfig().waves) {
        const BalloonWave wave = MissionDataManager::ResolveWave(entry);
        manager.AddBoids(wave.UnitType, wave.Amount);
    }
}

void MissionController::Restart() {
    missionDelta = 0.0f;
    NextWaves();
}

void MissionController::Pause() {
    MessageBus::Instance().Publish(GamePause{});
}

void MissionController::Resume() {
    MessageBus::Instance().Publish(GameResume{});
}

} // namespace game
