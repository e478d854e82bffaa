/*
 * Opens and closes windows by means of two maps: the loaded windows, which keep their instances,
 * and the open ones among them. `Open` makes an instance only when none is loaded, marks it open
 * and runs the view's hooks; `Close` runs the closing hooks and removes the mark, destroying the
 * instance only on request. A third map remembers layers for `IsOpenAtLayer`.
 */
#include "views/WindowStack.h"

#include "kit/ResourcePool.h"
#include "views/LayerCanvases.h"
#include "views/UIWindow.h"

#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace game {

void WindowStack::Open(const std::string& windowId, int layer, const LayerCanvases& layers) {
    engine::SceneObject* window = FindById(loadedWindows, windowId);
    if (window == nullptr) {
        LayerCanvases::Check(layer);
        engine::SceneObject* prefab = ResourcePool::Instance().GetWindowItem(windowId);
        if (prefab == nullptr) {
            throw engine::NullReferenceError("Window " + windowId + " has no prefab");
        }
        window = &layers.Instantiate(*prefab, layer, false);
        loadedWindows[windowId] = window;
        windowLayers[windowId] = layer;
    }
    if (FindById(openedWindows, windowId) != nullptr) {
        return;
    }
    // Marked open before the hooks run, so a hook that asks `IsOpened` already gets true; `Close`
    // mirrors this by removing the mark after its hooks.
    openedWindows[windowId] = window;
    if (UIWindow* view = window->GetComponent<UIWindow>()) {
        view->OnOpenTransition();
        view->OnWindowOpen();
    } else {
        engine::Log::Warning("Window " + windowId + " has no UIWindow on its root");
        window->SetActive(true);
    }
}

void WindowStack::Close(const std::string& windowId, bool forceClear) {
    engine::SceneObject* window = FindById(openedWindows, windowId);
    if (window == nullptr) {
        return;
    }
    if (UIWindow* view = window->GetComponent<UIWindow>()) {
        view->OnCloseTransition();
        view->OnWindowClose();
    } else {
        window->SetActive(false);
    }
    openedWindows.erase(windowId);
    // The entry in `windowLayers` stays, but `IsOpenAtLayer` also requires the window to be open,
    // and making it again overwrites the layer.
    if (forceClear) {
        window->GetScene().Destroy(*window);
        loadedWindows.erase(windowId);
    }
}

bool WindowStack::IsOpenOnly(const std::string& windowId) const {
    if (!IsOpened(windowId)) {
        return false;
    }
    for (const auto& [id, window] : openedWindows) {
        if (id != windowId && window) {
            return false;
        }
    }
    return true;
}

bool WindowStack::IsOpenAtLayer(const std::string& windowId, int layer) const {
    auto found = windowLayers.find(windowId);
    return IsOpened(windowId) && found != windowLayers.end() && found->second == layer;
}

} // namespace game
