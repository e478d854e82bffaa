#pragma once

#include <cstdint>

namespace game {

/// The five stacked UI layers; a higher layer draws above a lower one.
struct UILayer {
    /// The arena; its camera is the arena camera.
    static constexpr std::int32_t DEFAULT = 0;
    static constexpr std::int32_t UI = 1;
    /// The home view (the in-run heads-up display).
    static constexpr std::int32_t OVERLAY = 2;
    /// The level-up and settlement views.
    static constexpr std::int32_t OVERLAY_UPPER = 3;
    /// The loading view, the toast and the cloud transition.
    static constexpr std::int32_t UI_TOP = 4;
    /// How many layers there are.
    static constexpr std::int32_t Count = 5;
};

} // namespace game
