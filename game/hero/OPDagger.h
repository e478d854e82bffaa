#pragma once

#include "hero/Dagger.h"
#include "kit/ObjectPool.h"

namespace game {

/// The pool of daggers.
class OPDagger : public engine::Cloneable<OPDagger, ObjectPool<Dagger>> {};

} // namespace game
