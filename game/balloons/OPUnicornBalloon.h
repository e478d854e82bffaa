#pragma once

#include "balloons/UnicornBalloon.h"
#include "kit/ObjectPool.h"

namespace game {

/// The pool of unicorn balloons.
class OPUnicornBalloon : public engine::Cloneable<OPUnicornBalloon, ObjectPool<UnicornBalloon>> {};

} // namespace game
