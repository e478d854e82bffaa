#pragma once

#include "balloons/OPCrabBalloon.h"
#include "balloons/OPDogBalloon.h"
#include "balloons/OPPoppyBalloon.h"
#include "balloons/OPRoundBalloon.h"
#include "balloons/OPSquidBalloon.h"
#include "balloons/OPUnicornBalloon.h"
#include "kit/SceneSingleton.h"

#include "engine/core/Ref.h"

namespace game {

/// The balloon pools, by unit type.
class OCBalloon : public SceneSingleton<OCBalloon> {
public:
    engine::Ref<game::OPRoundBalloon> _OPRoundBalloon;
    engine::Ref<game::OPDogBalloon> _OPDogBalloon;
    engine::Ref<game::OPUnicornBalloon> _OPUnicornBalloon;
    engine::Ref<game::OPSquidBalloon> _OPSquidBalloon;
    engine::Ref<game::OPPoppyBalloon> _OPPoppyBalloon;
    engine::Ref<game::OPCrabBalloon> _OPCrabBalloon;

    game::OPRoundBalloon* OPRoundBalloon() const { return _OPRoundBalloon.Get(); }
    game::OPDogBalloon* OPDogBalloon() const { return _OPDogBalloon.Get(); }
    game::OPUnicornBalloon* OPUnicornBalloon() const { return _OPUnicornBalloon.Get(); }
    game::OPSquidBalloon* OPSquidBalloon() const { return _OPSquidBalloon.Get(); }
    game::OPPoppyBalloon* OPPoppyBalloon() const { return _OPPoppyBalloon.Get(); }
    game::OPCrabBalloon* OPCrabBalloon() const { return _OPCrabBalloon.Get(); }

    /// An active, reset balloon of `unitType` (0 to 5); null for other unit types.
    engine::SceneObject* GetByUnitType(int unitType);
    /// Takes `go` back into the pool of `unitType`; other unit types are ignored.
    void ReturnByUnitType(int unitType, engine::SceneObject& go);

    auto Refs() {
        return std::tie(_OPRoundBalloon, _OPDogBalloon, _OPUnicornBalloon, _OPSquidBalloon, _OPPoppyBalloon,
                        _OPCrabBalloon);
    }
};

} // namespace game
