#pragma once

#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>

namespace bench {

/// The balloons' per-frame rule as a plain single-thread program over arrays, the yardstick for the
/// game's frame: each balloon seeks the hero, strikes (stops) within 2 of it, steers away from the mean
/// of its neighbours within 0.9 (found through a uniform grid, summed four lanes at a time) and towards
/// the crowd's centre, clamps its speed, moves, and turns its heading towards its velocity at 360 degrees a
/// second, with the arena's weights. Started from the arena's crowd and fed its hero's path, it sees the same
/// densities.
class CrowdReference {
public:
    /// Where a crowd starts: balloons on the ground plane (x, z) with their speeds.
    struct Start {
        std::vector<glm::vec2> positions;
        std::vector<float> speeds;
    };

    explicit CrowdReference(const Start& start);

    /// One frame of the rule for every balloon, the hero standing at `hero` (x, z).
    void Frame(const glm::vec2& hero);
    /// Neighbours per balloon in the last frame, all balloons counted.
    double NeighboursPerBalloon() const;

private:
    void BuildGrid();
    void Steer(std::size_t i);

    std::vector<float> x, z, headingX, headingZ, speed;
    std::vector<float> nextX, nextZ;
    // The grid: a counting sort of the balloons by cell, with their positions in that order.
    std::vector<std::int32_t> cellStart;
    std::vector<float> sortedX, sortedZ;
    std::vector<std::int32_t> sortedIndex;
    std::vector<std::int32_t> cellOf;
    float minX = 0.0f, minZ = 0.0f;
    std::int32_t columns = 0, rows = 0;
    float heroX = 0.0f, heroZ = 0.0f;
    float centreX = 0.0f, centreZ = 0.0f;
    std::int64_t neighbours = 0;
};

} // namespace bench
