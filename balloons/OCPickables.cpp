/*
 * Lends coin objects from a pool and takes them back, going by pickable id. Other ids get null
 * from GetParticle and are ignored by ReturnParticle.
 */
#include "balloons/OCPickables.h"

#include "balloons/Pickable.h"

#include "engine/core/Errors.h"

namespace game {

namespace {

// Turns an unset pool reference into a NullReferenceError, so callers can use the result without a
// check.
ObjectPool<Coin>& CoinPool(const engine::Ref<ObjectPool<Coin>>& pool) {
    if (ObjectPool<Coin>* coins = pool.Get()) {
        return *coins;
    }
    throw engine::NullReferenceError("OCPickables has no coin pool");
}

} // namespace

engine::SceneObject* OCPickables::GetParticle(std::int32_t id) {
    if (id != Coin::Id) {
        return nullptr;
    }
    return &CoinPool(_OPCoin).GetOne();
}

void OCPickables::ReturnParticle(engine::SceneObject& go) {
    const Pickable* pickable = go.GetComponent<Pickable>();
    if (pickable != nullptr && pickable->PickableId() == Coin::Id) {
        CoinPool(_OPCoin).ReturnOne(go);
    }
}

} // namespace game
