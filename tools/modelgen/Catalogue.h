#pragma once

#include "tools/modelgen/Model.h"

#include <string>
#include <vector>

namespace modelgen {

/// One shipped model: its file name under assets/Models/ and how to build it.
struct CatalogueEntry {
    std::string fileName;
    Model (*build)();
};

/// Every model the game ships, in a fixed order.
const std::vector<CatalogueEntry>& Catalogue();

Model BuildHero();
Model BuildBalloonRound();
Model BuildBalloonDog();
Model BuildBalloonUnicorn();
Model BuildBalloonSquid();
Model BuildBalloonPoppy();
Model BuildBalloonCrab();
Model BuildCoin();
Model BuildDagger();
Model BuildShuriken();
Model BuildAimDot();
Model BuildArena();

} // namespace modelgen
