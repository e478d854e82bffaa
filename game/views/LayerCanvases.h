#pragma once

#include "views/UILayer.h"

#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"

#include <array>

namespace engine {
class SceneObject;
class Transform;
} // namespace engine

namespace game {

/// The canvas and the camera of each of the five UI layers, read from the window manager's arrays.
class LayerCanvases {
public:
    using Canvases = std::array<engine::Ref<engine::Canvas>, UILayer::Count>;
    using Cameras = std::array<engine::Ref<engine::Camera>, UILayer::Count>;

    LayerCanvases(const Canvases& canvases, const Cameras& cameras) : canvases(canvases), cameras(cameras) {}

    /// Throws `ArgumentOutOfRangeError` for a layer outside 0..4.
    static void Check(int layer);
    /// The camera of a layer; null when none is set.
    engine::Camera* Camera(int layer) const;
    /// The canvas of a layer; throws `NullReferenceError` when it has none.
    engine::Canvas& Canvas(int layer) const;
    /// A copy of `resource` under the layer's canvas, drawn above what is there.
    engine::SceneObject& Instantiate(const engine::SceneObject& resource, int layer,
                                     bool worldPositionStays) const;
    /// Makes a canvas under `parent` for each layer without one in `canvases`, drawn in layer order.
    static void MakeMissing(Canvases& canvases, engine::Transform& parent);

private:
    const Canvases& canvases;
    const Cameras& cameras;
};

} // namespace game
