#pragma once

#include <cstdint>

namespace engine {

/// What the last frame cost.
struct RenderStats {
    int drawCalls = 0;
    std::int64_t triangles = 0;
    /// Instanced mesh draws: one per mesh and material in view.
    int batches = 0;
    /// Mesh instances drawn.
    int instances = 0;
    int stateChanges = 0;
    int cameras = 0;
    int particles = 0;
    /// Coarser levels of detail made while drawing this frame (each costs milliseconds: see `PrepareLevels`).
    int levelsMade = 0;
    double cpuMilliseconds = 0.0;
    /// GPU time of a recent frame (a few frames late, so measuring never stalls the pipeline).
    double gpuMilliseconds = 0.0;
};

} // namespace engine
