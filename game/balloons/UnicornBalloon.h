#pragma once

#include "balloons/BalloonKind.h"

namespace game {

/// Unit type 2; a pop drops 2 coins.
class UnicornBalloon : public BalloonKind<UnicornBalloon, 2> {};

} // namespace game
