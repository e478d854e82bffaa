#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

namespace game {

/// What the points near one point add up to: how many there are and the sum of their offsets from it in
/// fixed point (units of the radius / 2^24). Whole numbers add up the same in any order, so a sum through
/// the grid equals one over every pair, and does not depend on how the grid cut the plane.
struct NearSum {
    std::int32_t count = 0;
    std::int64_t x = 0;
    std::int64_t y = 0;
    std::int64_t z = 0;

    /// The mean of the near points minus the point, for a search of radius `radius`; zero for none.
    glm::vec3 MeanOffset(float radius) const;
};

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

    /// The count and offset sum of every point of the last build `IsNear` point `index`, itself left out,
    /// summed straight from the cells without listing them.
    NearSum SumNear(std::size_t index) const;
    /// The same sum by testing each of `points` against `point`, leaving out `excludeIndex` (pass -1 to
    /// keep all).
    static NearSum SumNearEveryPoint(std::span<const glm::vec3> points, const glm::vec3& point,
                                     int excludeIndex, float radius);
    /// Offsets from `point` scaled by this go to whole numbers in a `NearSum`.
    static float FixedScale(float radius);

    /// The points of the last build.
    std::span<const glm::vec3> Positions() const { return points; }
    /// The cell width in use (the radius, or more when the points spread far).
    float CellSize() const { return cellSize; }

private:
    /// `SumNear` for points off one plane, or (`Flat`) all at one height.
    template <bool Flat> NearSum SumNearIn(std::size_t index) const;
    std::int32_t CellX(float x) const;
    std::int32_t CellZ(float z) const;

    std::vector<glm::vec3> points;
    // Counting sort of the points by cell: the points of cell c are sorted[cellStart[c] .. cellStart[c+1]).
    std::vector<std::int32_t> cellStart;
    std::vector<std::int32_t> sorted;
    // The points in the sorted order, so a row of cells is one run of memory; and the same by
    // coordinate, padded to whole groups of four for the sums.
    std::vector<glm::vec3> sortedPoints;
    std::vector<float> sortedX;
    std::vector<float> sortedY;
    std::vector<float> sortedZ;
    std::vector<std::int32_t> cellOf;
    // Whether all points of the build share one height.
    bool flat = false;
    float radius = 0.0f;
    float cellSize = 1.0f;
    float minX = 0.0f;
    float minZ = 0.0f;
    std::int32_t columns = 0;
    std::int32_t rows = 0;
};

} // namespace game
