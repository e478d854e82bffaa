#pragma once

#include "balloons/BalloonKind.h"

namespace game {

/// Unit type 1; a pop drops 1 coin.
class DogBalloon : public BalloonKind<DogBalloon, 1> {};

} // namespace game
