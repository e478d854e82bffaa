#pragma once

#include "engine/core/Component.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/PointerEvents.h"
#include "kit/SceneSingleton.h"
#include "views/AdditiveScenes.h"
#include "views/ControlWiring.h"
#include "views/IPlayerCamera.h"
#include "views/LayerCanvases.h"
#include "views/OverlayObjects.h"
#include "views/UILayer.h"
#include "views/UIWindow.h"
#include "views/WindowStack.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include <glm/vec3.hpp>

namespace game {

class ClickEventListener;

/// Owner of everything the player sees over the arena: windows by identifier on the five layers
/// (cached after their first opening), overlay objects, additively loaded scenes, render-texture rigs,
/// button wiring with a short vibration on every click, and the camera moves on the player's camera.
/// Each job is a part of its own; this is the one place the views reach them through.
class UIManager : public SceneSingleton<UIManager> {
public:
    using Callback = ControlWiring::Callback;
    using PointerCallback = ControlWiring::PointerCallback;
    using engine::Component::GetSceneObject;

    // Windows.

    /// Creates the window from "Prefabs/Windows/" + id on `layer` if it is not loaded, and opens it; an
    /// already loaded window keeps its first layer. A missing prefab throws `NullReferenceError`.
    void OpenWindow(const std::string& windowId, int layer) { windows.Open(windowId, layer, Layers()); }
    /// Closes an open window; with `forceClear` also destroys it (the next open builds it afresh).
    void CloseWindow(const std::string& windowId, bool forceClear = false) {
        windows.Close(windowId, forceClear);
    }
    /// The component T on the open window's root; null when the window is not open.
    template <typename T> T* GetOpenedWindowComponent(const std::string& windowId) const;
    /// The open window's root; throws `KeyNotFoundError` when it is not open.
    engine::SceneObject& GetOpenedWindow(const std::string& windowId) const;
    bool IsWindowLoaded(const std::string& windowId) const { return windows.IsLoaded(windowId); }
    bool IsWindowOpened(const std::string& windowId) const { return windows.IsOpened(windowId); }
    bool IsOpen(const std::string& windowId) const { return IsWindowOpened(windowId); }
    /// Open, and the only open window on any layer.
    bool IsOpenOnly(const std::string& windowId) const { return windows.IsOpenOnly(windowId); }
    /// Open, and created on exactly `layer`.
    bool IsOpenAtLayer(const std::string& windowId, int layer) const {
        return windows.IsOpenAtLayer(windowId, layer);
    }
    /// The camera of a layer (null when none is set); a layer outside 0..4 throws `ArgumentOutOfRangeError`.
    engine::Camera* GetCamera(int layer) const { return Layers().Camera(layer); }
    /// The canvas of a layer; a layer outside 0..4 throws `ArgumentOutOfRangeError`.
    engine::Canvas& GetCanvas(int layer) const { return Layers().Canvas(layer); }
    /// A copy of `resource` under the layer's canvas, drawn above what is there.
    engine::SceneObject& InstantiateByCanvas(const engine::SceneObject& resource, int layer,
                                             bool worldPositionStays) {
        return Layers().Instantiate(resource, layer, worldPositionStays);
    }

    // Overlay objects, scenes and render textures.

    /// Activates the cached overlay, or creates it from "Prefabs/Windows/" + id under the layer's canvas.
    engine::SceneObject& OpenSceneObject(const std::string& windowId, int layer,
                                         bool worldPositionStays = false);
    /// The cached overlay; throws `KeyNotFoundError` when there is none.
    engine::SceneObject& GetSceneObject(const std::string& windowId) const { return overlays.Get(windowId); }
    bool IsSceneObjectOpen(const std::string& windowId) const { return overlays.IsOpen(windowId); }
    /// Deactivates an overlay or rig; with `forceClear` destroys and forgets it.
    void CloseSceneObject(const std::string& windowId, bool forceClear = false) {
        overlays.Close(windowId, forceClear);
    }
    /// Loads the scene "Scenes/" + name once, as a root object of that name.
    void OpenScene(const std::string& sceneName) { scenes.Open(sceneName); }
    /// Unloads a scene this manager loaded and loads it again.
    void ReloadScene(const std::string& sceneName) { scenes.Reload(sceneName); }
    /// Unloads a scene this manager loaded.
    void CloseScene(const std::string& sceneName) { scenes.Close(sceneName); }
    /// Activates or creates the rig "Prefabs/WindowItems/" + id, `_RTOffset` to the right of the last.
    void OpenRenderTexture(const std::string& prefabId);
    /// Deactivates a rig; with `forceClear` destroys it and closes the gap it leaves.
    void CloseRenderTexture(const std::string& prefabId, bool forceClear = false) {
        overlays.CloseRig(prefabId, forceClear, _RTOffset);
    }
    /// Authoring aid: an empty rig with a camera and a slot.
    void New();
    /// Creates the rig group when there is none.
    void CheckRTGroup();

    // Input, feedback and the player's camera.

    /// On each click: the click vibration, then `onClick` (if given).
    void BindBtnEvent(engine::Button& button, Callback onClick) {
        ControlWiring::BindBtnEvent(button, std::move(onClick));
    }
    /// Clicks as above; long press, press down and press up call theirs (if given) without vibrating.
    void BindBtnEvent(engine::LongPressButton& button, Callback onClick, Callback onLongPress,
                      Callback onLongPressDown, Callback onLongPressUp) {
        ControlWiring::BindBtnEvent(button, std::move(onClick), std::move(onLongPress),
                                    std::move(onLongPressDown), std::move(onLongPressUp));
    }
    /// Removes every listener added to the button's click event at run time.
    void UnbindAllBtnEvents(engine::Button& button) { ControlWiring::UnbindAllBtnEvents(button); }
    /// On each click of the listener: the click vibration, then `onClick` (if given).
    void BindClickEvent(ClickEventListener& listener, Callback onClick) {
        controls.BindClickEvent(listener, std::move(onClick));
    }
    /// Removes the bindings `BindClickEvent` made on the listener. A binding wraps its callback, so the
    /// callback cannot be told apart: every binding made on that listener goes.
    void UnbindClickEvent(ClickEventListener& listener, const Callback& /*onClick*/) {
        controls.UnbindClickEvents(listener);
    }
    /// Replaces the drag events of the object's drag listener (added when missing); nothing happens when
    /// the object or any callback is missing.
    void AddDragEvent(engine::SceneObject* obj, PointerCallback onBeginDrag, PointerCallback onDrag,
                      PointerCallback onEndDrag) {
        ControlWiring::AddDragEvent(obj, std::move(onBeginDrag), std::move(onDrag), std::move(onEndDrag));
    }
    /// Replaces the drop event of the object's drop listener (added when missing).
    void AddDropEvent(engine::SceneObject* obj, PointerCallback onDrop) {
        ControlWiring::AddDropEvent(obj, std::move(onDrop));
    }
    /// Alpha 1, blocks hits, interactable.
    void OpenCanvasGroup(engine::CanvasGroup& canvasGroup) { ControlWiring::OpenCanvasGroup(canvasGroup); }
    /// Alpha 0, lets hits pass, not interactable.
    void CloseCanvasGroup(engine::CanvasGroup& canvasGroup) { ControlWiring::CloseCanvasGroup(canvasGroup); }
    /// Vibrates for `milliseconds` when the profile allows vibration.
    void Vibrate(std::int64_t milliseconds);
    /// The weak click vibration, when the profile allows vibration.
    void OnGlobalBtnClick();
    /// Plays the cloud transition; a request while the clouds show is ignored.
    void DisplayTransition(Callback onComplete, Callback onInterval);
    /// Shows a toast message on the top layer.
    void ShowToast(const std::string& content);
    /// Opens the settlement view on its panel `s`.
    void ShowSettlement(int s);
    /// Does nothing.
    void ShowGuide(int /*step*/) {}
    /// The camera the camera moves below act on; the run's flow hands it over when the HUD opens.
    void SetPlayerCamera(std::unique_ptr<IPlayerCamera> camera) { PlayerCamera = std::move(camera); }
    /// Glides the player's camera to a point and holds it there.
    void MovePlayerCameraTo(const glm::vec3& position, float duration, float staticDuration);
    /// Zooms the camera in on the hero.
    void FeaturePlayer();
    /// Undoes `FeaturePlayer`.
    void ResetPlayerFeature();

    void Awake() override;

    /// Fields set with the scene; missing canvases are made (one per layer, drawn in layer order).
    LayerCanvases::Canvases _CanvasRefs;
    LayerCanvases::Cameras _CameraRefs;
    engine::Ref<engine::Transform> _RTGroup;
    std::int32_t _RTLayer = 30;
    float _RTOffset = 50.0f;
    /// Held for the scene; nothing reads it.
    engine::Ref<engine::Component> _GlobalVolume;
    /// None until the flow hands one over; the camera moves do nothing without it.
    std::unique_ptr<IPlayerCamera> PlayerCamera;

private:
    LayerCanvases Layers() const { return {_CanvasRefs, _CameraRefs}; }

    WindowStack windows;
    OverlayObjects overlays;
    AdditiveScenes scenes;
    ControlWiring controls;
};

template <typename T> T* UIManager::GetOpenedWindowComponent(const std::string& windowId) const {
    engine::SceneObject* window = windows.Opened(windowId);
    return window != nullptr ? window->GetComponent<T>() : nullptr;
}

} // namespace game
