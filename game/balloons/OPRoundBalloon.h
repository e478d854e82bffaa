#pragma once

#include "balloons/RoundBalloon.h"
#include "kit/ObjectPool.h"

namespace game {

/// The pool of round balloons.
class OPRoundBalloon : public engine::Cloneable<OPRoundBalloon, ObjectPool<RoundBalloon>> {};

} // namespace game
