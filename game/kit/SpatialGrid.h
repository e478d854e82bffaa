#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

namespace game {

/// Neighbour search over a set of points: a uniform grid over x and z, rebuilt from the points whenever
/// they move. `Query` finds exactly the points that `IsNear` accepts, in ascending index order, so it can
/// stand in for a test of every pair. Buffers are kept between builds: once they have grown to the largest
/// set seen, building and querying allocate nothing.
class SpatialGrid {
public:
    /// The nearness test both the grid and a search of every pair use: distance below `radius`.
    static bool IsNear(const glm::vec3& a, const glm::vec3& b, float radius) {
        return glm::distance(a, b) < radius;
    }

    /// Buckets `positions` into cells at least `radius` wide; the points are copied.
    void Build(std::span<const glm::vec3> positions, float radius);

    /// Appends to `outIndices`, in ascending order, the index of every point `IsNear` `point`, except
    /// `excludeIndex` (pass -1 to keep all). `outIndices` is cleared first; its capacity grows to twice
    /// the hits (room for merging the cells' runs) and is reused by later queries.
    void Query(const glm::vec3& point, int excludeIndex, std::vector<std::int32_t>& outIndices) const;

    /// The points of the last build.
    std::span<const glm::vec3> Positions() const { return points; }
    /// The cell width in use (the radius, or more when the points spread far).
    float CellSize() const { return cellSize; }

private:
    std::int32_t CellX(float x) const;
    std::int32_t CellZ(float z) const;

    std::vector<glm::vec3> points;
    // Counting sort of the points by cell: the points of cell c are sorted[cellStart[c] .. cellStart[c+1]).
    std::vector<std::int32_t> cellStart;
    std::vector<std::int32_t> sorted;
    // The points in the sorted order, so a row of cells is one run of memory.
    std::vector<glm::vec3> sortedPoints;
    std::vector<std::int32_t> cellOf;
    float radius = 0.0f;
    float cellSize = 1.0f;
    float minX = 0.0f;
    float minZ = 0.0f;
    std::int32_t columns = 0;
    std::int32_t rows = 0;
};

} // namespace game
