/*
 * Maps a unit type number to one of six separately typed pools, for both handing out and taking
 * back balloons. Both methods go through one switch, so a new kind needs a case there.
 */
#include "balloons/OCBalloon.h"

namespace game {

namespace {

/// Calls `f` with the pool of `unitType`; returns what it returns, or `otherwise` when there is no pool.
template <typename R, typename F> R WithPool(const OCBalloon& pools, int unitType, R otherwise, F f) {
    switch (unitType) {
    case 0:
        return pools.OPRoundBalloon() ? f(*pools.OPRoundBalloon()) : otherwise;
    case 1:
        return pools.OPDogBalloon() ? f(*pools.OPDogBalloon()) : otherwise;
    case 2:
        return pools.OPUnicornBalloon() ? f(*pools.OPUnicornBalloon()) : otherwise;
    case 3:
        return pools.OPSquidBalloon() ? f(*pools.OPSquidBalloon()) : otherwise;
    case 4:
        return pools.OPPoppyBalloon() ? f(*pools.OPPoppyBalloon()) : otherwise;
    case 5:
        return pools.OPCrabBalloon() ? f(*pools.OPCrabBalloon()) : otherwise;
    default:
        return otherwise;
    }
}

} // namespace

engine::SceneObject* OCBalloon::GetByUnitType(int unitType) {
    // The result type is spelled out because nullptr alone would deduce its own type, not an
    // object pointer.
    return WithPool<engine::SceneObject*>(*this, unitType, nullptr,
                                          [](auto& pool) { return &pool.GetOne(); });
}

void OCBalloon::ReturnByUnitType(int unitType, engine::SceneObject& go) {
    // The bool has no meaning to callers; WithPool just has to return some value.
    WithPool<bool>(*this, unitType, false, [&go](auto& pool) {
        pool.ReturnOrAdd(go);
        return true;
    });
}

} // namespace game
