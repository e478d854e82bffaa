#include "views/UIManager.h"

#include "data/CommonDataCollection.h"
#include "engine/assets/Prefabs.h"
#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/ui/RectTransform.h"
#include "kit/ResourcePool.h"
#include "sound/Vibration.h"
#include "views/ClickEventListener.h"
#include "views/CloudTransition.h"
#include "views/DragEventListener.h"
#include "views/DropEventListener.h"
#include "views/ISettlementPanel.h"
#include "views/IToast.h"
#include "views/InfoBox.h"
#include "views/WindowID.h"

namespace game {

namespace {

const std::string SceneDir = "Scenes/";

engine::Scene& CurrentScene() {
    return engine::Host::Current().GetScene();
}

} // namespace

void UIManager::Awake() {
    engine::Scene& scene = GetSceneObject().GetScene();
    scene.DontDestroyOnLoad(GetSceneObject());
    EnsureCanvases();
    CheckRTGroup();
}

void UIManager::EnsureCanvases() {
    for (int layer = 0; layer < UILayer::Count; ++layer) {
        if (_CanvasRefs[static_cast<std::size_t>(layer)]) {
            continue;
        }
        engine::SceneObject& object =
            GetSceneObject().GetScene().CreateObject("Canvas" + std::to_string(layer), &GetTransform());
        object.AddComponent<engine::RectTransform>();
        auto& canvas = object.AddComponent<engine::Canvas>();
        canvas.SetSortingOrder(layer);
        _CanvasRefs[static_cast<std::size_t>(layer)] = canvas;
    }
}

engine::SceneObject* UIManager::Lookup(const std::map<std::string, engine::Ref<engine::SceneObject>>& map,
                                       const std::string& id) const {
    auto found = map.find(id);
    return found == map.end() ? nullptr : found->second.Get();
}

void UIManager::CheckLayer(int layer) const {
    if (layer < 0 || layer >= UILayer::Count) {
        throw engine::ArgumentOutOfRangeError("layer",
                                              "Layer " + std::to_string(layer) + " is not a UI layer");
    }
}

// Windows.

void UIManager::OpenWindow(const std::string& windowId, int layer) {
    engine::SceneObject* window = Lookup(loadedWindows, windowId);
    if (window == nullptr) {
        CheckLayer(layer);
        engine::SceneObject* prefab = ResourcePool::Instance().GetWindowItem(windowId);
        if (prefab == nullptr) {
            throw engine::NullReferenceError("Window " + windowId + " has no prefab");
        }
        window = &InstantiateByCanvas(*prefab, layer, false);
        loadedWindows[windowId] = window;
        windowLayers[windowId] = layer;
    }
    if (Lookup(openedWindows, windowId) != nullptr) {
        return;
    }
    openedWindows[windowId] = window;
    if (UIWindow* view = window->GetComponent<UIWindow>()) {
        view->OnOpenTransition();
        view->OnWindowOpen();
    } else {
        engine::Log::Warning("Window " + windowId + " has no UIWindow on its root");
        window->SetActive(true);
    }
}

void UIManager::CloseWindow(const std::string& windowId, bool forceClear) {
    engine::SceneObject* window = Lookup(openedWindows, windowId);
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
    if (forceClear) {
        window->GetScene().Destroy(*window);
        loadedWindows.erase(windowId);
    }
}

engine::SceneObject& UIManager::GetOpenedWindow(const std::string& windowId) const {
    engine::SceneObject* window = Lookup(openedWindows, windowId);
    if (window == nullptr) {
        throw engine::KeyNotFoundError("Window " + windowId + " is not open");
    }
    return *window;
}

bool UIManager::IsWindowLoaded(const std::string& windowId) const {
    return Lookup(loadedWindows, windowId) != nullptr;
}

bool UIManager::IsWindowOpened(const std::string& windowId) const {
    return Lookup(openedWindows, windowId) != nullptr;
}

bool UIManager::IsOpenOnly(const std::string& windowId) const {
    if (!IsWindowOpened(windowId)) {
        return false;
    }
    for (const auto& [id, window] : openedWindows) {
        if (id != windowId && window) {
            return false;
        }
    }
    return true;
}

bool UIManager::IsOpenAtLayer(const std::string& windowId, int layer) const {
    auto found = windowLayers.find(windowId);
    return IsWindowOpened(windowId) && found != windowLayers.end() && found->second == layer;
}

engine::Camera* UIManager::GetCamera(int layer) const {
    CheckLayer(layer);
    return _CameraRefs[static_cast<std::size_t>(layer)].Get();
}

engine::Canvas& UIManager::GetCanvas(int layer) const {
    CheckLayer(layer);
    engine::Canvas* canvas = _CanvasRefs[static_cast<std::size_t>(layer)].Get();
    if (canvas == nullptr) {
        throw engine::NullReferenceError("UI layer " + std::to_string(layer) + " has no canvas");
    }
    return *canvas;
}

engine::SceneObject& UIManager::InstantiateByCanvas(const engine::SceneObject& resource, int layer,
                                                    bool worldPositionStays) {
    engine::Canvas& canvas = GetCanvas(layer);
    engine::Transform& parent = canvas.GetTransform();
    if (worldPositionStays) {
        return CurrentScene().Instantiate(resource, parent.Position(), glm::quat(1, 0, 0, 0), &parent);
    }
    return CurrentScene().Instantiate(resource, &parent, false);
}

// Overlay objects, scenes and render textures.

engine::SceneObject& UIManager::OpenSceneObject(const std::string& windowId, int layer,
                                                bool worldPositionStays) {
    if (engine::SceneObject* existing = Lookup(sceneObjects, windowId)) {
        existing->SetActive(true);
        return *existing;
    }
    CheckLayer(layer);
    engine::SceneObject* prefab = ResourcePool::Instance().GetWindowItem(windowId);
    if (prefab == nullptr) {
        throw engine::NullReferenceError("Overlay " + windowId + " has no prefab");
    }
    engine::SceneObject& object = InstantiateByCanvas(*prefab, layer, worldPositionStays);
    sceneObjects[windowId] = object;
    windowLayers[windowId] = layer;
    object.SetActive(true);
    return object;
}

engine::SceneObject& UIManager::GetSceneObject(const std::string& windowId) const {
    engine::SceneObject* object = Lookup(sceneObjects, windowId);
    if (object == nullptr) {
        throw engine::KeyNotFoundError("Overlay " + windowId + " does not exist");
    }
    return *object;
}

bool UIManager::IsSceneObjectOpen(const std::string& windowId) const {
    engine::SceneObject* object = Lookup(sceneObjects, windowId);
    return object != nullptr && object->ActiveSelf();
}

void UIManager::CloseSceneObject(const std::string& windowId, bool forceClear) {
    engine::SceneObject* object = Lookup(sceneObjects, windowId);
    if (object == nullptr) {
        return;
    }
    object->SetActive(false);
    if (forceClear) {
        object->GetScene().Destroy(*object);
        sceneObjects.erase(windowId);
    }
}

bool UIManager::LoadScene(const std::string& sceneName) {
    engine::SceneObject* prefab = engine::Prefabs::Load(CurrentScene(), SceneDir + sceneName);
    if (prefab == nullptr) {
        engine::Log::Error("Scene " + sceneName + " does not exist");
        return false;
    }
    engine::SceneObject& root = CurrentScene().Instantiate(*prefab);
    root.SetName(sceneName);
    sceneRoots[sceneName] = root;
    scenes[sceneName] = true;
    return true;
}

void UIManager::OpenScene(const std::string& sceneName) {
    if (scenes.contains(sceneName) || CurrentScene().Find(sceneName) != nullptr) {
        return;
    }
    LoadScene(sceneName);
}

void UIManager::ReloadScene(const std::string& sceneName) {
    if (!scenes.contains(sceneName)) {
        return;
    }
    CloseScene(sceneName);
    LoadScene(sceneName);
}

void UIManager::CloseScene(const std::string& sceneName) {
    if (!scenes.contains(sceneName)) {
        return;
    }
    if (engine::SceneObject* root = Lookup(sceneRoots, sceneName)) {
        root->GetScene().Destroy(*root);
    }
    sceneRoots.erase(sceneName);
    scenes.erase(sceneName);
}

void UIManager::CheckRTGroup() {
    if (_RTGroup) {
        return;
    }
    engine::SceneObject& group = GetSceneObject().GetScene().CreateObject("RenderTextureGroup");
    group.SetLayer(_RTLayer);
    _RTGroup = group.GetTransform();
}

void UIManager::OpenRenderTexture(const std::string& prefabId) {
    if (engine::SceneObject* existing = Lookup(sceneObjects, prefabId)) {
        existing->SetActive(true);
        return;
    }
    CheckRTGroup();
    engine::SceneObject* prefab = ResourcePool::Instance().GetWindowItemItem(prefabId);
    if (prefab == nullptr) {
        throw engine::NullReferenceError("Render texture rig " + prefabId + " has no prefab");
    }
    engine::SceneObject& rig = CurrentScene().Instantiate(*prefab, _RTGroup.Get(), false);
    sceneObjects[prefabId] = rig;
    windowLayers[prefabId] = _RTLayer;
    rig.GetTransform().SetLocalPosition({_RTOffset * static_cast<float>(rtPrefabs.size()), 0, 0});
    rtPrefabs.push_back(prefabId);
    rig.SetActive(true);
}

void UIManager::CloseRenderTexture(const std::string& prefabId, bool forceClear) {
    engine::SceneObject* rig = Lookup(sceneObjects, prefabId);
    if (rig == nullptr) {
        return;
    }
    rig->SetActive(false);
    if (!forceClear) {
        return;
    }
    std::erase(rtPrefabs, prefabId);
    for (std::size_t i = 0; i < rtPrefabs.size(); ++i) {
        if (engine::SceneObject* other = Lookup(sceneObjects, rtPrefabs[i])) {
            other->GetTransform().SetLocalPosition({_RTOffset * static_cast<float>(i), 0, 0});
        }
    }
    rig->GetScene().Destroy(*rig);
    sceneObjects.erase(prefabId);
}

void UIManager::New() {
    CheckRTGroup();
    engine::Scene& scene = GetSceneObject().GetScene();
    engine::SceneObject& root = scene.CreateObject("RTObj", _RTGroup.Get());
    root.SetLayer(_RTLayer);
    root.AddComponent<InfoBox>().SetText("RenderTexture 根对象，配置 Camera "
                                         "后可实现动态3渲2效果，具体步骤如下：\n1.创建一个空RenderTexture\n2."
                                         "将RenderTexture挂载到Camera实例下");
    engine::SceneObject& cameraObject = scene.CreateObject("Camera", &root.GetTransform());
    cameraObject.SetLayer(_RTLayer);
    auto& camera = cameraObject.AddComponent<engine::Camera>();
    camera.SetCullingMask(1u << static_cast<unsigned>(_RTLayer));
    camera.SetClearFlags(engine::CameraClearFlags::Nothing);
    engine::SceneObject& slot = scene.CreateObject("Slot", &root.GetTransform());
    slot.SetLayer(_RTLayer);
    slot.AddComponent<InfoBox>().SetText("在此层级下挂载需要渲染的3D对象");
    root.GetTransform().SetLocalPosition({0, 0, 0});
}

// Input, feedback, player and camera.

void UIManager::BindBtnEvent(engine::Button& button, Callback onClick) {
    button.OnClick().Add([onClick = std::move(onClick)] {
        UIManager::Instance().OnGlobalBtnClick();
        if (onClick) {
            onClick();
        }
    });
}

void UIManager::BindBtnEvent(engine::LongPressButton& button, Callback onClick, Callback onLongPress,
                             Callback onLongPressDown, Callback onLongPressUp) {
    BindBtnEvent(static_cast<engine::Button&>(button), std::move(onClick));
    auto bind = [](engine::Event<>& event, Callback callback) {
        if (callback) {
            event.Add(std::move(callback));
        }
    };
    bind(button.OnLongPress(), std::move(onLongPress));
    bind(button.OnLongPressDown(), std::move(onLongPressDown));
    bind(button.OnLongPressUp(), std::move(onLongPressUp));
}

void UIManager::UnbindAllBtnEvents(engine::Button& button) {
    button.OnClick().Clear();
}

void UIManager::BindClickEvent(ClickEventListener& listener, Callback onClick) {
    const auto token = listener.onClick.Add([onClick = std::move(onClick)] {
        UIManager::Instance().OnGlobalBtnClick();
        if (onClick) {
            onClick();
        }
    });
    auto& entry = clickBindings[&listener];
    if (entry.first.Get() != &listener) {
        entry = {engine::Ref<ClickEventListener>(listener), {}};
    }
    entry.second.push_back(token);
}

void UIManager::UnbindClickEvent(ClickEventListener& listener, const Callback& /*onClick*/) {
    auto found = clickBindings.find(&listener);
    if (found == clickBindings.end()) {
        return;
    }
    if (found->second.first.Get() == &listener) {
        for (const auto token : found->second.second) {
            listener.onClick.Remove(token);
        }
    }
    clickBindings.erase(found);
}

void UIManager::AddDragEvent(engine::SceneObject* obj, PointerCallback onBeginDrag, PointerCallback onDrag,
                             PointerCallback onEndDrag) {
    if (obj == nullptr || !onBeginDrag || !onDrag || !onEndDrag) {
        return;
    }
    DragEventListener* listener = obj->GetComponent<DragEventListener>();
    if (listener == nullptr) {
        listener = &obj->AddComponent<DragEventListener>();
    }
    listener->onDrag.emplace().Add(std::move(onDrag));
    listener->onBeginDrag.emplace().Add(std::move(onBeginDrag));
    listener->onEndDrag.emplace().Add(std::move(onEndDrag));
}

void UIManager::AddDropEvent(engine::SceneObject* obj, PointerCallback onDrop) {
    if (obj == nullptr || !onDrop) {
        return;
    }
    DropEventListener* listener = obj->GetComponent<DropEventListener>();
    if (listener == nullptr) {
        listener = &obj->AddComponent<DropEventListener>();
    }
    listener->Action.emplace().Add(std::move(onDrop));
}

void UIManager::OpenCanvasGroup(engine::CanvasGroup& canvasGroup) {
    canvasGroup.SetAlpha(1.0f);
    canvasGroup.SetBlocksRaycasts(true);
    canvasGroup.SetInteractable(true);
}

void UIManager::CloseCanvasGroup(engine::CanvasGroup& canvasGroup) {
    canvasGroup.SetAlpha(0.0f);
    canvasGroup.SetBlocksRaycasts(false);
    canvasGroup.SetInteractable(false);
}

void UIManager::Vibrate(std::int64_t milliseconds) {
    if (CommonDataCollection::VibrationOn()) {
        Vibration::Vibrate(milliseconds);
    }
}

void UIManager::OnGlobalBtnClick() {
    Vibrate(Vibration::WEAK);
}

void UIManager::DisplayTransition(Callback onComplete, Callback onInterval) {
    if (IsSceneObjectOpen(WindowID::CloudTransition)) {
        return;
    }
    engine::SceneObject& overlay = OpenSceneObject(WindowID::CloudTransition, UILayer::UI_TOP, false);
    CloudTransition* clouds = overlay.GetComponent<CloudTransition>();
    if (clouds == nullptr) {
        throw engine::NullReferenceError("The CloudTransition overlay has no CloudTransition");
    }
    clouds->Display(
        [onComplete = std::move(onComplete)] {
            UIManager::Instance().CloseSceneObject(WindowID::CloudTransition, false);
            if (onComplete) {
                onComplete();
            }
        },
        std::move(onInterval));
}

void UIManager::ShowToast(const std::string& content) {
    engine::SceneObject& overlay = OpenSceneObject(WindowID::Toast, UILayer::UI_TOP, false);
    IToast* toast = overlay.GetComponent<IToast>();
    if (toast == nullptr) {
        throw engine::NullReferenceError("The Toast overlay has no toast component");
    }
    toast->SetOnClear([] { UIManager::Instance().CloseSceneObject(WindowID::Toast, false); });
    toast->ShowToast(content);
}

void UIManager::ShowSettlement(int s) {
    OpenWindow(WindowID::SettlementView, UILayer::OVERLAY_UPPER);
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
