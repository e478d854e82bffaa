#pragma once

#include <cstdint>
#include <vector>

namespace engine {

namespace gl {
class Texture;
}

/// A texture the UI draws from: an atlas page with its pixels on the CPU (RGBA8, rows from the top),
/// or an outside texture such as a render target's colour image (`external`, no pixels).
/// The renderer uploads a page again whenever its `revision` grows.
struct UiTexture {
    std::uint32_t id = 0;
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;
    std::uint64_t revision = 0;
    /// An outside texture drawn as it is (null: the pixels above).
    const gl::Texture* external = nullptr;
};

} // namespace engine
