#include "app/arena/ArenaScene.h"

#include "engine/core/Host.h"
#include "engine/physics/BoxCollider.h"

namespace arena {

void BuildArenaScene(engine::Host& host) {
    // A 20 x 20 slab whose top face is the plane y = 0.
    engine::SceneObject& ground = host.GetScene().CreateObject("Ground");
    ground.GetTransform().SetLocalScale({20.0f, 1.0f, 20.0f});
    ground.GetTransform().SetPosition({0.0f, -0.5f, 0.0f});
    ground.AddComponent<engine::BoxCollider>();
}

} // namespace arena
