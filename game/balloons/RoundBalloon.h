#pragma once

#include "balloons/BalloonKind.h"

namespace game {

/// Unit type 0; a pop drops 1 coin.
class RoundBalloon : public BalloonKind<RoundBalloon, 1> {};

} // namespace game
