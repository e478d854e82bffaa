#pragma once

#include "engine/core/Component.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/WindowToggle.h"

namespace game {

/// The base of every window: makes it visible and interactive, drives its window toggle's show and
/// hide transitions, and gives views their open and close hooks. Views derive as
/// `class HomeView : public engine::Cloneable<HomeView, UIWindow>`.
class UIWindow : public engine::Cloneable<UIWindow> {
public:
    UIWindow() = default;
    /// A clone finds its own toggle and group.
    UIWindow(const UIWindow& other) : Cloneable(other) {}

    /// After the window has opened.
    virtual void OnWindowOpen() {}
    /// After the window has started closing.
    virtual void OnWindowClose() {}

    /// Activates the window, makes it take input and turns its toggle on.
    void OnOpenTransition();
    /// Makes the window ignore input and turns its toggle off; the object goes inactive once it is off.
    void OnCloseTransition();
    /// The toggle is on.
    void OnWindowTransitionOn() {}
    /// The toggle is off: the object goes inactive.
    void OnWindowTransitionOff();
    /// Finds the toggle and the canvas group the first time.
    void InitRefs();

protected:
    engine::Ref<engine::WindowToggle> toolkitWindow;
    engine::Ref<engine::CanvasGroup> canvasGroup;

private:
    bool refsFound = false;
};

} // namespace game
