/*
 * Finds the canvas or camera of a UI layer and places copies of prefabs under that canvas. Lookups
 * go through Check first, so a bad index throws before it touches an array. An instance only
 * refers to the caller's arrays: they must outlive it, and a canvas put into them later is seen at
 * once.
 */
#include "views/LayerCanvases.h"

#include "engine/core/Errors.h"
#include "engine/core/Host.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"

#include <string>

namespace game {

void LayerCanvases::Check(int layer) {
    if (layer < 0 || layer >= UILayer::Count) {
        throw engine::ArgumentOutOfRangeError("layer",
                                              "Layer " + std::to_string(layer) + " is not a UI layer");
    }
}

engine::Camera* LayerCanvases::Camera(int layer) const {
    Check(layer);
    return cameras[static_cast<std::size_t>(layer)].Get();
}

engine::Canvas& LayerCanvases::Canvas(int layer) const {
    Check(layer);
    engine::Canvas* canvas = canvases[static_cast<std::size_t>(layer)].Get();
    if (canvas == nullptr) {
        throw engine::NullReferenceError("UI layer " + std::to_string(layer) + " has no canvas");
    }
    return *canvas;
}

engine::SceneObject& LayerCanvases::Instantiate(const engine::SceneObject& resource, int layer,
                                                bool worldPositionStays) const {
    engine::Transform& parent = Canvas(layer).GetTransform();
    engine::Scene& scene = engine::Host::Current().GetScene();
    // This case places the copy at the canvas's own world position with an identity rotation,
    // whatever the prefab's own placement is.
    if (worldPositionStays) {
        return scene.Instantiate(resource, parent.Position(), glm::quat(1, 0, 0, 0), &parent);
    }
    return scene.Instantiate(resource, &parent, false);
}

void LayerCanvases::MakeMissing(Canvases& canvases, engine::Transform& parent) {
    for (int layer = 0; layer < UILayer::Count; ++layer) {
        // A layer that already has a canvas keeps it, so a second call adds nothing.
        if (canvases[static_cast<std::size_t>(layer)]) {
            continue;
        }
        engine::SceneObject& object =
            parent.GetSceneObject().GetScene().CreateObject("Canvas" + std::to_string(layer), &parent);
        object.AddComponent<engine::RectTransform>();
        auto& canvas = object.AddComponent<engine::Canvas>();
        // The sorting order is the layer index, so layer 4 draws over layer 0.
        canvas.SetSortingOrder(layer);
        canvases[static_cast<std::size_t>(layer)] = canvas;
    }
}

} // namespace game
