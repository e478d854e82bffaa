#pragma once

#include "hero/OPDagger.h"
#include "hero/OPShuriken.h"
#include "kit/SceneSingleton.h"

#include "engine/core/Ref.h"

namespace game {

/// Holds the hero's bullet pools.
class OCBullet : public SceneSingleton<OCBullet> {
public:
    engine::Ref<game::OPDagger> _OPDagger;
    engine::Ref<game::OPShuriken> _OPShuriken;

    /// The dagger pool; throws `NullReferenceError` when the scene set none.
    game::OPDagger& OPDagger() const;
    /// The shuriken pool; throws `NullReferenceError` when the scene set none.
    game::OPShuriken& OPShuriken() const;

    auto Refs() { return std::tie(_OPDagger, _OPShuriken); }
};

} // namespace game
