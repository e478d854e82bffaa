#pragma once

namespace engine {

/// How a navigation mesh is built from scene geometry. Lengths are in world units; the agent sizes decide
/// how far the walkable area keeps from walls and which gaps and steps an agent passes.
struct NavBuildSettings {
    /// Width of a voxel cell on the ground plane.
    float cellSize = 0.1f;
    /// Height of a voxel cell.
    float cellHeight = 0.05f;
    /// The walkable area keeps this far from obstacles and edges.
    float agentRadius = 0.25f;
    /// Free height an agent needs above the ground.
    float agentHeight = 1.0f;
    /// Highest step an agent climbs.
    float agentMaxClimb = 0.2f;
    /// Steepest walkable slope, in degrees.
    float agentMaxSlope = 45.0f;
    /// Islands with fewer cells than this squared are dropped.
    float regionMinSize = 4.0f;
    /// Regions with fewer cells than this squared merge into their neighbours.
    float regionMergeSize = 20.0f;
    /// Longest polygon edge along a border.
    float edgeMaxLength = 6.0f;
    /// How far a simplified border may stray from the voxel outline, in cells.
    float edgeMaxError = 1.3f;
    /// Spacing of height samples of the detail mesh, in cells.
    float detailSampleDistance = 6.0f;
    /// How far the detail mesh may stray from the voxel surface, in cell heights.
    float detailSampleMaxError = 1.0f;
};

} // namespace engine
