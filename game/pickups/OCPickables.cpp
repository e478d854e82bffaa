#include "pickups/OCPickables.h"

#include "pickups/Pickable.h"

#include "engine/core/Log.h"

namespace game {

namespace {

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
