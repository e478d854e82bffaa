/*
 * Makes, finds, hides and destroys overlays and render texture rigs, which share one map by
 * identifier. Callers try Reopen first and make a new object only when it returns null. A plain
 * close hides the object and keeps it for Reopen, while forceClear destroys it and drops its
 * entry. Rigs are also listed in rtPrefabs, whose order gives each its place in a row.
 */
#include "views/OverlayObjects.h"

#include "kit/ResourcePool.h"
#include "views/InfoBox.h"
#include "views/LayerCanvases.h"
#include "views/WindowStack.h"

#include "engine/core/Errors.h"
#include "engine/core/Host.h"
#include "engine/render/Camera.h"

#include <algorithm>

namespace game {

engine::SceneObject* OverlayObjects::Reopen(const std::string& id) {
    engine::SceneObject* existing = Find(id);
    if (existing != nullptr) {
        existing->SetActive(true);
    }
    return existing;
}

engine::SceneObject& OverlayObjects::MakeOverlay(const std::string& windowId, int layer,
                                                 bool worldPositionStays, const LayerCanvases& layers,
                                                 WindowStack& windows) {
    // Checked first, so a bad layer throws before a prefab is fetched or anything is recorded.
    LayerCanvases::Check(layer);
    engine::SceneObject* prefab = ResourcePool::Instance().GetWindowItem(windowId);
    if (prefab == nullptr) {
        throw engine::NullReferenceError("Overlay " + windowId + " has no prefab");
    }
    engine::SceneObject& object = layers.Instantiate(*prefab, layer, worldPositionStays);
    // Replaces an entry already held under this identifier; the earlier object would stay in the
    // scene but could no longer be found or closed here.
    sceneObjects[windowId] = object;
    windows.RecordLayer(windowId, layer);
    object.SetActive(true);
    return object;
}

void OverlayObjects::MakeRig(const std::string& prefabId, engine::Transform& group, std::int32_t rtLayer,
                             float rtOffset, WindowStack& windows) {
    engine::SceneObject* prefab = ResourcePool::Instance().GetWindowItemItem(prefabId);
    if (prefab == nullptr) {
        throw engine::NullReferenceError("Render texture rig " + prefabId + " has no prefab");
    }
    engine::SceneObject& rig = engine::Host::Current().GetScene().Instantiate(*prefab, &group, false);
    sceneObjects[prefabId] = rig;
    windows.RecordLayer(prefabId, rtLayer);
    // The offset uses the count before this rig is added, so the first stands at 0 and, with an
    // rtOffset of 100, the third at 200. Spacing keeps the rigs from standing in the same spot.
    rig.GetTransform().SetLocalPosition({rtOffset * static_cast<float>(rtPrefabs.size()), 0, 0});
    rtPrefabs.push_back(prefabId);
    rig.SetActive(true);
}

// For callers that need the object to exist. A hidden overlay is returned too; only a missing or
// destroyed one throws.
engine::SceneObject& OverlayObjects::Get(const std::string& id) const {
    engine::SceneObject* object = Find(id);
    if (object == nullptr) {
        throw engine::KeyNotFoundError("Overlay " + id + " does not exist");
    }
    return *object;
}

bool OverlayObjects::IsOpen(const std::string& id) const {
    engine::SceneObject* object = Find(id);
    // Looks at the object's own flag, so an overlay under an inactive parent still counts as open.
    return object != nullptr && object->ActiveSelf();
}

void OverlayObjects::Close(const std::string& id, bool forceClear) {
    engine::SceneObject* object = Find(id);
    if (object == nullptr) {
        return;
    }
    object->SetActive(false);
    if (forceClear) {
        object->GetScene().Destroy(*object);
        sceneObjects.erase(id);
    }
}

// A rig that is only hidden keeps its place in the row. rtOffset must be the value MakeRig was
// given, or the remaining rigs would be spaced differently.
void OverlayObjects::CloseRig(const std::string& prefabId, bool forceClear, float rtOffset) {
    engine::SceneObject* rig = Find(prefabId);
    if (rig == nullptr) {
        return;
    }
    rig->SetActive(false);
    if (!forceClear) {
        return;
    }
    // Removed before the loop so that the others close the gap. With rigs at 0, 100 and 200,
    // clearing the middle one moves the last to 100, and the next MakeRig takes 200, which is free
    // again.
    std::erase(rtPrefabs, prefabId);
    for (std::size_t i = 0; i < rtPrefabs.size(); ++i) {
        if (engine::SceneObject* other = Find(rtPrefabs[i])) {
            other->GetTransform().SetLocalPosition({rtOffset * static_cast<float>(i), 0, 0});
        }
    }
    rig->GetScene().Destroy(*rig);
    sceneObjects.erase(prefabId);
}

// Builds a bare rig of a root, a camera and a slot for the objects to draw. It is not entered in
// sceneObjects or rtPrefabs, so Find and the close methods do not know it.
void OverlayObjects::BuildEmptyRig(engine::Transform& group, std::int32_t rtLayer) {
    engine::Scene& scene = group.GetSceneObject().GetScene();
    engine::SceneObject& root = scene.CreateObject("RTObj", &group);
    root.SetLayer(rtLayer);
    root.AddComponent<InfoBox>().SetText("RenderTexture 根对象，配置 Camera "
                                         "后可实现动态3渲2效果，具体步骤如下：\n1.创建一个空RenderTexture\n2."
                                         "将RenderTexture挂载到Camera实例下");
    engine::SceneObject& cameraObject = scene.CreateObject("Camera", &root.GetTransform());
    cameraObject.SetLayer(rtLayer);
    auto& camera = cameraObject.AddComponent<engine::Camera>();
    // The mask has one bit per layer: an rtLayer of 5 gives 32, so the camera draws that layer
    // alone. Objects put in the slot must be on it to appear, and rtLayer must lie within 0 to 31
    // for the shift.
    camera.SetCullingMask(1u << static_cast<unsigned>(rtLayer));
    camera.SetClearFlags(engine::CameraClearFlags::Nothing);
    engine::SceneObject& slot = scene.CreateObject("Slot", &root.GetTransform());
    slot.SetLayer(rtLayer);
    slot.AddComponent<InfoBox>().SetText("在此层级下挂载需要渲染的3D对象");
    root.GetTransform().SetLocalPosition({0, 0, 0});
}

} // namespace game
