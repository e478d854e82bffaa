#pragma once

#include "foundation/ObjectPool.h"
#include "hero/Dagger.h"

namespace game {

/// The pool of daggers.
class OPDagger : public engine::Cloneable<OPDagger, ObjectPool<Dagger>> {};

} // namespace game
