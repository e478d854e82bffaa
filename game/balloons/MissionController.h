#pragma once

#include "actors/IPausable.h"
#include "kit/SceneSingleton.h"

#include <cstdint>

namespace game {

/// The wave clock: spawns the current mission's waves at its first frame, then each time more than 10 s
/// of unpaused game time have passed.
class MissionController : public SceneSingleton<MissionController>, public IPausable {
public:
    void OnFrozen() override { isFrozen = true; }
    void OnDefrozen() override { isFrozen = false; }
    bool IsFrozen() const { return isFrozen; }
    float MissionDelta() const { return missionDelta; }
    /// How many times the waves were spawned.
    std::int64_t WaveCount() const { return waveCount; }

    /// Spawns every wave of the current mission.
    void NextWaves();
    /// A fresh run: the clock starts again from zero with the current mission's waves, as at the first frame.
    void Restart();
    /// Publishes `GamePause`.
    void Pause();
    /// Publishes `GameResume`.
    void Resume();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    bool isFrozen = false;
    float missionDelta = 0.0f;
    std::int64_t waveCount = 0;
};

} // namespace game
