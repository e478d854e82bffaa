/*
 * Counts requests per effect and per group, using the enum value as index. Values outside the
 * arrays, including negative ones after the cast, are ignored.
 */
#include "audio/SoundManager.h"

namespace game {

void SoundManager::PlayEffect(Effects effect) {
    const auto index = static_cast<std::size_t>(effect);
    if (index < effectCounts.size()) {
        ++effectCounts[index];
    }
}

void SoundManager::PlaySoundGroup(SoundGroups group) {
    const auto index = static_cast<std::size_t>(group);
    if (index < groupCounts.size()) {
        ++groupCounts[index];
    }
}

} // namespace game
