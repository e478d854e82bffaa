/*
 * Runs a window's opening and closing around an optional toggle and an optional canvas group. Both
 * transitions call InitRefs first, which also subscribes to the toggle, so the toggle's turned-off
 * event is what finally deactivates the object.
 */
#include "views/UIWindow.h"

namespace game {

void UIWindow::InitRefs() {
    if (!refsFound) {
        // The flag keeps a second call from subscribing twice. It also means the toggle is
        // searched for just once, while a missing canvas group is looked for on each call.
        refsFound = true;
        toolkitWindow = GetComponent<engine::WindowToggle>();
        if (engine::WindowToggle* toggle = toolkitWindow.Get()) {
            // The listeners hold a checked reference instead of `this`, so an event raised after
            // the window is gone does nothing.
            engine::Ref<UIWindow> self(*this);
            toggle->OnTurnedOn().Add([self] {
                if (self) {
                    self->OnWindowTransitionOn();
                }
            });
            toggle->OnTurnedOff().Add([self] {
                if (self) {
                    self->OnWindowTransitionOff();
                }
            });
        }
    }
    if (!canvasGroup) {
        canvasGroup = GetComponent<engine::CanvasGroup>();
    }
}

void UIWindow::OnOpenTransition() {
    InitRefs();
    GetSceneObject().SetActive(true);
    if (engine::CanvasGroup* group = canvasGroup.Get()) {
        group->SetInteractable(true);
        group->SetBlocksRaycasts(true);
    }
    if (engine::WindowToggle* toggle = toolkitWindow.Get()) {
        toggle->TurnOn();
    }
}

void UIWindow::OnCloseTransition() {
    InitRefs();
    // Input stops at once, before the hide transition has played.
    if (engine::CanvasGroup* group = canvasGroup.Get()) {
        group->SetInteractable(false);
        group->SetBlocksRaycasts(false);
    }
    if (engine::WindowToggle* toggle = toolkitWindow.Get()) {
        toggle->TurnOff();
    } else {
        // Without a toggle there is nothing to play: the window is off at once.
        OnWindowTransitionOff();
    }
}

void UIWindow::OnWindowTransitionOff() {
    GetSceneObject().SetActive(false);
}

} // namespace game
