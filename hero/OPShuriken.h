#pragma once

#include "foundation/ObjectPool.h"
#include "hero/Shuriken.h"

namespace game {

/// The pool of shurikens.
class OPShuriken : public engine::Cloneable<OPShuriken, ObjectPool<Shuriken>> {};

} // namespace game
