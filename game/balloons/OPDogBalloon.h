#pragma once

#include "balloons/DogBalloon.h"
#include "kit/ObjectPool.h"

namespace game {

/// The pool of dog balloons.
class OPDogBalloon : public engine::Cloneable<OPDogBalloon, ObjectPool<DogBalloon>> {};

} // namespace game
