#include "pickups/OCPickables.h"

#include "pickups/Pickable.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

#include <algorithm>

namespace game {

namespace {

// `value` mirrored back into [-half, half] at the edge it crossed, then held there.
float Reflect(float value, float half) {
    if (value > half) {
        value = 2.0f * half - value;
    } else if (value < -half) {
        value = -2.0f * half - value;
    }
    return std::clamp(value, -half, half);
}

// A scene without a coin pool drops and takes back no coins; it says so rather than stopping the run.
ObjectPool<Coin>* CoinPool(const engine::Ref<ObjectPool<Coin>>& pool) {
    ObjectPool<Coin>* coins = pool.Get();
    if (coins == nullptr) {
        engine::Log::Error("OCPickables has no coin pool");
    }
    return coins;
}

} // namespace

engine::SceneObject* OCPickables::GetParticle(std::int32_t id) {
    if (id != Coin::Id) {
        return nullptr;
    }
    ObjectPool<Coin>* coins = CoinPool(_OPCoin);
    if (coins == nullptr) {
        return nullptr;
    }
    engine::SceneObject& coin = coins->GetOne();
    outCoins.emplace_back(coin);
    return &coin;
}

engine::SceneObject* OCPickables::Drop(std::int32_t id, const glm::vec3& position) {
    engine::SceneObject* pickup = GetParticle(id);
    if (pickup != nullptr) {
        pickup->GetTransform().SetPosition(
            {Reflect(position.x, _DropHalfSize), position.y, Reflect(position.z, _DropHalfSize)});
    }
    return pickup;
}

void OCPickables::ReturnParticle(engine::SceneObject& go) {
    const Pickable* pickable = go.GetComponent<Pickable>();
    if (pickable != nullptr && pickable->PickableId() == Coin::Id) {
        if (ObjectPool<Coin>* coins = CoinPool(_OPCoin)) {
            coins->ReturnOne(go);
            std::erase_if(outCoins,
                          [&go](const engine::Ref<engine::SceneObject>& out) { return out.Get() == &go; });
        }
    }
}

} // namespace game
