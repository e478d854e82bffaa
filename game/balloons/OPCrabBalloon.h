#pragma once

#include "balloons/CrabBalloon.h"
#include "kit/ObjectPool.h"

namespace game {

/// The pool of crab balloons.
class OPCrabBalloon : public engine::Cloneable<OPCrabBalloon, ObjectPool<CrabBalloon>> {};

} // namespace game
