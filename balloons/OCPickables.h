#pragma once
// Placeholder until the pickups land.
#include "foundation/SceneSingleton.h"
namespace game {
class OCPickables : public SceneSingleton<OCPickables> {
public:
    engine::SceneObject* GetParticle(int) { return nullptr; }
};
} // namespace game
