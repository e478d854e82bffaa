#pragma once

#include "engine/core/Event.h"
#include "engine/tween/Ease.h"

#include "engine/core/Component.h"

#include <cstdint>
#include <vector>

namespace engine {

/// One show/hide transition of a window toggle: the window's scale grows from `from` to 1 (Scale),
/// or its canvas group's alpha from `from` to 1 (Fade), and back when hidden.
struct WindowTransition {
    enum class Kind { Scale, Fade };
    Kind kind = Kind::Scale;
    float from = 0.85f;
    float duration = 0.25f;
    Ease showEase = Ease::OutBack;
    Ease hideEase = Ease::InQuad;
};

/// Turns a window on and off with its transitions played together, and reports when it is fully
/// on or off. Without transitions, the report comes at once. Turning the other way mid-transition
/// starts from where the window is and drops the earlier report.
class WindowToggle : public Cloneable<WindowToggle> {
public:
    WindowToggle() = default;
    /// A clone keeps the transitions, not the listeners or a running transition.
    WindowToggle(const WindowToggle& other) : Cloneable(other), transitions(other.transitions) {}

    std::vector<WindowTransition>& Transitions() { return transitions; }
    /// Raised when the show transitions have finished.
    Event<>& OnTurnedOn() { return onTurnedOn; }
    /// Raised when the hide transitions have finished.
    Event<>& OnTurnedOff() { return onTurnedOff; }

    bool IsOn() const { return isOn; }
    void TurnOn();
    void TurnOff();

private:
    void Play(bool on);
    void Finished(std::uint64_t run, bool on);

    std::vector<WindowTransition> transitions;
    Event<> onTurnedOn;
    Event<> onTurnedOff;
    bool isOn = false;
    int pending = 0;
    std::uint64_t run = 0;
};

} // namespace engine
