#pragma once

#include "hero/Shuriken.h"
#include "kit/ObjectPool.h"

namespace game {

/// The pool of shurikens.
class OPShuriken : public engine::Cloneable<OPShuriken, ObjectPool<Shuriken>> {};

} // namespace game
