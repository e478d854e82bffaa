#pragma once

#include <cstdint>

namespace game {

/// Where pooled objects live when a pool has no parent set.
enum class PoolObjectDefaultParent : std::int32_t {
    Self = 0,       ///< under the pool component's own transform
    SelfParent = 1, ///< under the parent of the pool's transform
    World = 2,      ///< at the scene root
};

} // namespace game
