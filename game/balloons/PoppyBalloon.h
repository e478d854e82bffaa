#pragma once

#include "balloons/BalloonKind.h"

namespace game {

/// Unit type 4; a pop drops 3 coins.
class PoppyBalloon : public BalloonKind<PoppyBalloon, 3> {};

} // namespace game
