#include "app/arena/ArenaScene.h"

#include "engine/core/Host.h"

namespace arena {

void BuildArenaScene(engine::Host& host) {
    engine::SceneObject& ground = host.GetScene().CreateObject("Ground");
    ground.GetTransform().SetLocalScale({20.0f, 1.0f, 20.0f});
}

} // namespace arena
