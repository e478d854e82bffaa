#pragma once

#include "balloons/BalloonKind.h"

namespace game {

/// Unit type 5; a pop drops 1 coin.
class CrabBalloon : public BalloonKind<CrabBalloon, 1> {};

} // namespace game
