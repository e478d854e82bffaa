#pragma once

#include <cstdint>
#include <vector>

namespace engine {

/// A texture the UI draws from: an atlas page with its pixels on the CPU (RGBA8, rows from the top),
/// or an outside texture such as a render target (`externalHandle`, no pixels).
/// The renderer uploads a page again whenever its `revision` grows.
struct UiTexture {
    std::uint32_t id = 0;
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;
    std::uint64_t revision = 0;
    /// The renderer's own name for an outside texture (0: none).
    std::uint32_t externalHandle = 0;
};

} // namespace engine
