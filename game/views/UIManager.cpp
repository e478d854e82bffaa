/*
 * Forwards requests from the views to the part that does the work: window stack, overlays,
 * haptics, top overlays or player camera. What it adds itself is mostly preparation, such as
 * filling in canvases and the render-texture group in Awake, and guards for a camera that has not
 * been handed over.
 */
#include "views/UIManager.h"

#include "sound/Haptics.h"
#include "views/ISettlementPanel.h"
#include "views/TopOverlays.h"
#include "views/WindowID.h"

#include "engine/core/Errors.h"

namespace game {

// The manager must outlive scene loads because it holds the caches of windows and overlays.
// Canvases are completed here, since Layers hands out these same fields on each call.
void UIManager::Awake() {
    engine::Scene& scene = GetSceneObject().GetScene();
    scene.DontDestroyOnLoad(GetSceneObject());
    LayerCanvases::MakeMissing(_CanvasRefs, GetTransform());
    CheckRTGroup();
}

engine::SceneObject& UIManager::GetOpenedWindow(const std::string& windowId) const {
    engine::SceneObject* window = windows.Opened(windowId);
    if (window == nullptr) {
        throw engine::KeyNotFoundError("Window " + windowId + " is not open");
    }
    return *window;
}

// A cached overlay is returned before the layer is looked at, so `layer` and `worldPositionStays`
// matter only when the overlay is created.
engine::SceneObject& UIManager::OpenSceneObject(const std::string& windowId, int layer,
                                                bool worldPositionStays) {
    if (engine::SceneObject* existing = overlays.Reopen(windowId)) {
        return *existing;
    }
    return overlays.MakeOverlay(windowId, layer, worldPositionStays, Layers(), windows);
}

// A group set with the scene is kept as it is, including its layer; one made here has no parent
// and takes `_RTLayer`. Callers that dereference `_RTGroup` run this first.
void UIManager::CheckRTGroup() {
    if (_RTGroup) {
        return;
    }
    engine::SceneObject& group = GetSceneObject().GetScene().CreateObject("RenderTextureGroup");
    group.SetLayer(_RTLayer);
    _RTGroup = group.GetTransform();
}

void UIManager::OpenRenderTexture(const std::string& prefabId) {
    if (overlays.Reopen(prefabId) != nullptr) {
        return;
    }
    CheckRTGroup();
    overlays.MakeRig(prefabId, *_RTGroup, _RTLayer, _RTOffset, windows);
}

void UIManager::New() {
    CheckRTGroup();
    OverlayObjects::BuildEmptyRig(*_RTGroup, _RTLayer);
}

void UIManager::Vibrate(std::int64_t milliseconds) {
    Haptics::Vibrate(milliseconds);
}

void UIManager::OnGlobalBtnClick() {
    Haptics::Click();
}

void UIManager::DisplayTransition(Callback onComplete, Callback onInterval) {
    TopOverlays::DisplayTransition(*this, std::move(onComplete), std::move(onInterval));
}

void UIManager::ShowToast(const std::string& content) {
    TopOverlays::ShowToast(*this, content);
}

void UIManager::ShowSettlement(int s) {
    OpenWindow(WindowID::SettlementView, UILayer::OVERLAY_UPPER);
    // The view is reached through its interface, so a window without an ISettlementPanel still
    // opens but shows no particular panel.
    if (ISettlementPanel* view = GetOpenedWindowComponent<ISettlementPanel>(WindowID::SettlementView)) {
        view->DisplayPanel(s);
    }
}

void UIManager::MovePlayerCameraTo(const glm::vec3& position, float duration, float staticDuration) {
    if (PlayerCamera) {
        PlayerCamera->MoveCenterTo(position, duration, staticDuration);
    }
}

void UIManager::FeaturePlayer() {
    if (PlayerCamera) {
        PlayerCamera->Feature();
    }
}

void UIManager::ResetPlayerFeature() {
    if (PlayerCamera) {
        PlayerCamera->ResetFeature();
    }
}

} // namespace game
