/*
 * Pairs each output file name with the function that builds its model, in a fixed order. The table
 * is a static local, made on the first call, and callers share it by const reference.
 */
#include "tools/modelgen/Catalogue.h"

namespace modelgen {

const std::vector<CatalogueEntry>& Catalogue() {
    static const std::vector<CatalogueEntry> entries = {
        {"Hero.glb", BuildHero},
        {"BalloonRound.glb", BuildBalloonRound},
        {"BalloonDog.glb", BuildBalloonDog},
        {"BalloonUnicorn.glb", BuildBalloonUnicorn},
        {"BalloonSquid.glb", BuildBalloonSquid},
        {"BalloonPoppy.glb", BuildBalloonPoppy},
        {"BalloonCrab.glb", BuildBalloonCrab},
        {"Coin.glb", BuildCoin},
        {"Dagger.glb", BuildDagger},
        {"Shuriken.glb", BuildShuriken},
        {"AimDot.glb", BuildAimDot},
        {"Arena.glb", BuildArena},
    };
    return entries;
}

} // namespace modelgen
