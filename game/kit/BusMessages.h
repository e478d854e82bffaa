#pragma once

#include "kit/BigNumber.h"

#include <cstdint>

#include <glm/vec3.hpp>

namespace engine {
class Transform;
}

namespace game {

// Message records of the bus; the record type is the topic. Every field starts at zero or empty.

/// A resource was picked up (101 = coin).
struct CollectResource {
    std::int32_t ResourceId = 0;
    std::int32_t Delta = 0;
    glm::vec3 ScreenPosition{0.0f};
};

/// A currency changed.
struct CurrencyChange {};

/// The settlement view's revive or lose button was pressed; the run's flow revives the hero, keeps a higher
/// best score when asked, closes the view and resumes.
struct ReviveAsked {
    bool KeepBestScore = false;
};

/// Play stops: every pausable part freezes.
struct GamePause {};

/// Play goes on: every pausable part unfreezes.
struct GameResume {};

/// The on-screen joystick that steers the hero.
struct MountJoyStick {
    engine::Transform* JoyStick = nullptr;
};

/// The hero's experience changed, and whether that made a level.
struct PlayerExpChange {
    bool IsLevelUp = false;
    BigNumber Delta;
};

/// The level score or mission score changed.
struct ScoreChange {};

/// The tutorial moved from one step to another.
struct ShiftGuideStep {
    std::int32_t PrevStep = 0;
    std::int32_t CurrStep = 0;
};

/// A skill dimension gained a level.
struct SkillUpdate {
    std::int32_t SkillId = 0;
    std::int32_t SkillDimen = 0;
};

/// A task changed.
struct TaskChange {};

} // namespace game
