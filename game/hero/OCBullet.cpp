/*
 * Looks the pools up at each call, so an unset one stops the caller that asks for it.
 */
#include "hero/OCBullet.h"

#include "engine/core/Errors.h"

namespace game {

// Inside the class `OPDagger` names this method, hence `game::` before the type.
game::OPDagger& OCBullet::OPDagger() const {
    if (game::OPDagger* pool = _OPDagger.Get()) {
        return *pool;
    }
    throw engine::NullReferenceError("OCBullet has no dagger pool");
}

game::OPShuriken& OCBullet::OPShuriken() const {
    if (game::OPShuriken* pool = _OPShuriken.Get()) {
        return *pool;
    }
    throw engine::NullReferenceError("OCBullet has no shuriken pool");
}

} // namespace game
