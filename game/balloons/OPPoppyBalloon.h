#pragma once

#include "balloons/PoppyBalloon.h"
#include "kit/ObjectPool.h"

namespace game {

/// The pool of poppy balloons.
class OPPoppyBalloon : public engine::Cloneable<OPPoppyBalloon, ObjectPool<PoppyBalloon>> {};

} // namespace game
