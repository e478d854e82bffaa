#pragma once

#include "foundation/Singleton.h"

#include <array>
#include <cstdint>

namespace game {

/// One-shot sound effects; the value is the clip's position in the effect list.
enum class Effects : std::int32_t {
    CLAIM = 0,
    COLLECT = 1,
    UPGRADE = 2,
    UPGRADE2 = 3,
    TAB_SWITCH = 4,
    OPENBOX = 5,
    SUCCESS = 6,
    DAGGER_EMIT = 7,
    DAGGER_SPIN = 8,
    ARROW_EMIT = 9,
    PICK_ITEM1 = 10,
    PICK_ITEM2 = 11,
    PICK_ITEM3 = 12,
    PICK_ITEM4 = 13,
    POP = 14,
    HIT = 15,
    WIN = 16,
};

/// Groups of effects played in turn.
enum class SoundGroups : std::int32_t {
    PICK = 0,
};

/// The game's sounds as gameplay asks for them. Until the mixer plays clips it counts what was asked,
/// so the game's timing is the same with or without sound.
class SoundManager : public Singleton<SoundManager> {
public:
    /// Plays one effect.
    void PlayEffect(Effects effect);
    /// Plays the next effect of a group.
    void PlaySoundGroup(SoundGroups group);
    /// How many times `effect` was asked for.
    std::int64_t PlayCount(Effects effect) const { return effectCounts[static_cast<std::size_t>(effect)]; }
    std::int64_t PlayCount(SoundGroups group) const { return groupCounts[static_cast<std::size_t>(group)]; }

private:
    std::array<std::int64_t, 17> effectCounts{};
    std::array<std::int64_t, 1> groupCounts{};
};

} // namespace game
