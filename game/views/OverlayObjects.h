#pragma once

#include "views/ObjectsById.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {
class Transform;
}

namespace game {

class LayerCanvases;
class WindowStack;

/// Loose overlay objects ("Prefabs/Windows/" + id under a layer's canvas) and render-texture rigs
/// ("Prefabs/WindowItems/" + id under the rig group), by identifier in one map: each made once, then shown
/// and hidden. Rigs stand side by side, one offset apart, in the order they were made.
class OverlayObjects {
public:
    /// Activates the object made under `id` and returns it; null when there is none.
    engine::SceneObject* Reopen(const std::string& id);
    /// Makes the overlay under the layer's canvas and activates it; a missing prefab throws
    /// `NullReferenceError`, a layer outside 0..4 `ArgumentOutOfRangeError`.
    engine::SceneObject& MakeOverlay(const std::string& windowId, int layer, bool worldPositionStays,
                                     const LayerCanvases& layers, WindowStack& windows);
    /// Makes the rig under `group`, right of the last one, and activates it; a missing prefab throws
    /// `NullReferenceError`.
    void MakeRig(const std::string& prefabId, engine::Transform& group, std::int32_t rtLayer, float rtOffset,
                 WindowStack& windows);
    /// The object made under `id`; null when there is none.
    engine::SceneObject* Find(const std::string& id) const { return FindById(sceneObjects, id); }
    /// The object made under `id`; throws `KeyNotFoundError` when there is none.
    engine::SceneObject& Get(const std::string& id) const;
    bool IsOpen(const std::string& id) const;
    /// Deactivates the overlay or rig; with `forceClear` destroys and forgets it.
    void Close(const std::string& id, bool forceClear);
    /// Deactivates a rig; with `forceClear` destroys it and moves the later rigs left into the gap.
    void CloseRig(const std::string& prefabId, bool forceClear, float rtOffset);
    /// Authoring aid: an empty rig under `group`, with a camera that draws only `rtLayer` and a slot.
    static void BuildEmptyRig(engine::Transform& group, std::int32_t rtLayer);

private:
    ObjectsById sceneObjects;
    std::vector<std::string> rtPrefabs;
};

} // namespace game
