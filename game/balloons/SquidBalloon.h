#pragma once

#include "balloons/BalloonKind.h"

namespace game {

/// Unit type 3; a pop drops 2 coins.
class SquidBalloon : public BalloonKind<SquidBalloon, 2> {};

} // namespace game
