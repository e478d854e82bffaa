#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace engine {

/// Checks that `tile` is a single Detour mesh tile whose counts, sizes and indices all agree, so Detour
/// can use it without reading outside it. Returns what is wrong, or none.
std::optional<std::string> CheckNavTile(std::span<const std::uint8_t> tile);

} // namespace engine
