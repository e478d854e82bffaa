#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

namespace game {

/// A render-texture rig: its camera, and the slot the 3D content hangs under.
struct RTObject {
    engine::Ref<engine::Camera> RenderCamera;
    engine::Ref<engine::Transform> RenderSlot;
};

} // namespace game
