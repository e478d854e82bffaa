#pragma once

#include "engine/render/Renderer.h"

#include <cstdlib>

namespace bench {

/// Writes the renderer's last frame to the file POP_BENCH_PICTURE names, when it names one.
inline void WritePictureIfAsked(engine::Renderer& renderer) {
    const char* picture = std::getenv("POP_BENCH_PICTURE");
    if (picture != nullptr && *picture != '\0') {
        engine::WritePng(renderer.Capture(), picture);
    }
}

} // namespace bench
