#pragma once

#include "kit/IParticlePool.h"
#include "kit/ObjectPool.h"
#include "kit/SceneSingleton.h"
#include "pickups/Coin.h"
#include "pickups/Collect3DAnimParticle.h"

#include "engine/core/Ref.h"

#include <cstdint>
#include <limits>
#include <vector>

#include <glm/vec3.hpp>

namespace game {

/// The coin pool.
using OPCoin = ObjectPool<Coin>;

/// Holds the pickup pools and takes picked pickups back for the hero's collect animation.
class OCPickables : public SceneSingleton<OCPickables>, public IParticlePool<Collect3DAnimParticle> {
public:
    /// The coin pool, set with the scene object.
    engine::Ref<ObjectPool<Coin>> _OPCoin;

    /// Dropped pickups land within this distance of the arena's centre (the origin) on x and z: the
    /// walls' inner faces less what keeps a coin clear of them. Unset, anywhere.
    float _DropHalfSize = std::numeric_limits<float>::infinity();

    ObjectPool<Coin>* OPCoin() const { return _OPCoin.Get(); }

    /// A pickup of kind `id` from its pool, active and reset: a coin for 101, else null (also when the
    /// coin pool is missing, which is logged).
    engine::SceneObject* GetParticle(std::int32_t id);
    /// `GetParticle(id)` lying at `position`; a drop thrown past the edge of the drop area lands as far
    /// inside it (and never beyond its opposite edge).
    engine::SceneObject* Drop(std::int32_t id, const glm::vec3& position);
    /// Null: this pool makes no particles for an animator's ring or cone.
    engine::SceneObject* GetParticle() override { return nullptr; }
    /// Takes a coin back to the coin pool; anything else stays where it is.
    void ReturnParticle(engine::SceneObject& go) override;
    /// The coins handed out and not taken back yet: lying on the floor or flying to the hero.
    const std::vector<engine::Ref<engine::SceneObject>>& OutCoins() const { return outCoins; }

    auto Refs() { return std::tie(_OPCoin); }

private:
    std::vector<engine::Ref<engine::SceneObject>> outCoins;
};

} // namespace game
