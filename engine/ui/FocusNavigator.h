#pragma once

#include "engine/core/Ref.h"

#include <vector>

#include <glm/vec2.hpp>

namespace engine {

class DrawList;
class RectTransform;
class Selectable;
struct UiDrawContext;

/// Keyboard and gamepad focus for `UISystem`. The candidates are the interactable, navigable controls
/// of the topmost canvas that has any, so a screen without controls (a heads-up display over play) leaves the
/// direction keys to the game. Arrows, WASD, the d-pad and the left stick move the focus to the nearest
/// control in that direction; Tab and Shift+Tab step through them in reading order; Return, Space and the
/// pad's A press the focused one. The first move on a screen focuses its first control.
class FocusNavigator {
public:
    /// Reads this frame's input and moves or presses the focus.
    void Navigate();

    Selectable* Focused() const;
    void SetFocused(Selectable* selectable);

    /// Draws the frame around the focused control when `rect` is its element (after its children).
    void DrawFrame(UiDrawContext& context, const RectTransform& rect) const;

    /// The nearest of `candidates` from `current` in `direction` (a unit axis), or null when none lies
    /// that way. Centres in canvas units; being off the axis counts twice as much as distance along it.
    static Selectable* Nearest(Selectable& current, const std::vector<Selectable*>& candidates,
                               const glm::vec2& direction);

private:
    /// The pressed direction this frame, or zero.
    glm::vec2 PressedDirection();
    /// Fills `candidates` in reading order (top to bottom, left to right).
    void FindCandidates();

    std::vector<Selectable*> candidates;
    Ref<Selectable> focused;
    /// The stick stays leaned past the threshold: one move per lean.
    bool stickLeaned = false;
};

} // namespace engine
