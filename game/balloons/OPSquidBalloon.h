#pragma once

#include "balloons/SquidBalloon.h"
#include "kit/ObjectPool.h"

namespace game {

/// The pool of squid balloons.
class OPSquidBalloon : public engine::Cloneable<OPSquidBalloon, ObjectPool<SquidBalloon>> {};

} // namespace game
