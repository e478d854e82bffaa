#pragma once

#include "views/ObjectsById.h"

#include <map>
#include <string>

namespace game {

class LayerCanvases;

/// The windows by identifier. A window is made from "Prefabs/Windows/" + its identifier on the layer of
/// its first opening and kept, hidden, when it closes, so that the next opening shows the same instance
/// as it was left; it keeps its first layer until it is force-cleared.
class WindowStack {
public:
    /// Makes the window if it is not loaded, and opens it unless it is open. A missing prefab throws
    /// `NullReferenceError`, a layer outside 0..4 `ArgumentOutOfRangeError` (only when it is made).
    void Open(const std::string& windowId, int layer, const LayerCanvases& layers);
    /// Closes an open window; with `forceClear` also destroys it.
    void Close(const std::string& windowId, bool forceClear);
    /// The open window's root; null when it is not open.
    engine::SceneObject* Opened(const std::string& windowId) const {
        return FindById(openedWindows, windowId);
    }
    bool IsLoaded(const std::string& windowId) const { return FindById(loadedWindows, windowId) != nullptr; }
    bool IsOpened(const std::string& windowId) const { return Opened(windowId) != nullptr; }
    /// Open, and the only open window.
    bool IsOpenOnly(const std::string& windowId) const;
    /// Open, and first made on exactly `layer`.
    bool IsOpenAtLayer(const std::string& windowId, int layer) const;
    /// Records the layer an overlay object or a rig was made on, beside those of the windows.
    void RecordLayer(const std::string& id, int layer) { windowLayers[id] = layer; }

private:
    ObjectsById loadedWindows;
    ObjectsById openedWindows;
    std::map<std::string, int> windowLayers;
};

} // namespace game
