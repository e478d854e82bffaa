/*
 * Opens overlays on the top UI layer and has each one close itself when it is done: the transition
 * through its completion callback, the toast through its clear callback. Both callbacks fetch the
 * UIManager instance when they run instead of keeping the reference passed in.
 */
#include "views/TopOverlays.h"

#include "views/CloudTransition.h"
#include "views/IToast.h"
#include "views/UILayer.h"
#include "views/UIManager.h"
#include "views/WindowID.h"

#include "engine/core/Errors.h"

namespace game {

namespace {

/// The component T on the top-layer overlay `id`, opened if needed; throws `NullReferenceError` when the
/// overlay lacks it.
template <typename T> T& OpenOnTop(UIManager& ui, const std::string& id, const char* what) {
    T* component = ui.OpenSceneObject(id, UILayer::UI_TOP, false).GetComponent<T>();
    if (component == nullptr) {
        throw engine::NullReferenceError(std::string("The ") + id + " overlay has no " + what);
    }
    return *component;
}

} // namespace

void TopOverlays::DisplayTransition(UIManager& ui, std::function<void()> onComplete,
                                    std::function<void()> onInterval) {
    // A request made while a transition is open is dropped whole: neither of its callbacks will
    // run.
    if (ui.IsSceneObjectOpen(WindowID::CloudTransition)) {
        return;
    }
    OpenOnTop<CloudTransition>(ui, WindowID::CloudTransition, "CloudTransition")
        .Display(
            [onComplete = std::move(onComplete)] {
                // The overlay is closed before the caller's onComplete runs.
                UIManager::Instance().CloseSceneObject(WindowID::CloudTransition, false);
                if (onComplete) {
                    onComplete();
                }
            },
            std::move(onInterval));
}

void TopOverlays::ShowToast(UIManager& ui, const std::string& content) {
    IToast& toast = OpenOnTop<IToast>(ui, WindowID::Toast, "toast component");
    // Set on each call, so the overlay closes once the last waiting message has faded out.
    toast.SetOnClear([] { UIManager::Instance().CloseSceneObject(WindowID::Toast, false); });
    toast.ShowToast(content);
}

} // namespace game
