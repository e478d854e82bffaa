#pragma once

#include <functional>

namespace game {

/// A full-screen transition effect.
class IWindowTransition {
public:
    virtual ~IWindowTransition() = default;
    /// Plays the effect: `onInterval` runs when the screen is fully covered, `onComplete` when it has
    /// finished.
    virtual void Display(std::function<void()> onComplete, std::function<void()> onInterval) = 0;
};

} // namespace game
