#pragma once

#include <cstdint>

namespace engine {

/// A set of layers (bit n is layer n) that a query or a collider considers.
using LayerMask = std::uint32_t;

/// Every layer.
inline constexpr LayerMask AllLayers = 0xFFFFFFFFu;

/// The mask of one layer (0..31).
constexpr LayerMask LayerBit(int layer) {
    return LayerMask{1} << static_cast<unsigned>(layer);
}

/// Whether a query reports trigger colliders.
enum class TriggerQuery { Include, Exclude };

} // namespace engine
