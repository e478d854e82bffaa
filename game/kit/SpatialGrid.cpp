#include "kit/SpatialGrid.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <limits>

namespace game {

namespace {

/// Cells per point at most; past it the cells grow, which keeps the grid small when points spread far.
constexpr std::int64_t MaxCellsPerPoint = 4;
constexpr std::int64_t MinCells = 64;
/// Up to this many hits a sort beats merging the cells' runs.
constexpr std::size_t MaxHitsToSort = 96;
/// Fixed-point offsets are whole multiples of the radius / 2^24: finer than a float's step on an arena
/// of a few units, and 127 of them fit the 32-bit lanes summed between flushes.
constexpr float FixedUnits = 16777216.0f;
/// Groups of four summed in 32-bit lanes before they go to the 64-bit totals.
constexpr std::int32_t GroupsPerFlush = 64;

// Four lanes through the compiler's vector types: SSE2 here, whatever the target has elsewhere.
using Float4 = float __attribute__((vector_size(16)));
using Int4 = std::int32_t __attribute__((vector_size(16)));

Float4 Load4(const float* from) {
    Float4 v;
    std::memcpy(&v, from, sizeof v);
    return v;
}

bool AnyLane(Int4 v) {
    std::uint64_t halves[2];
    std::memcpy(halves, &v, sizeof halves);
    return (halves[0] | halves[1]) != 0;
}

std::int64_t LaneSum(Int4 v) {
    return static_cast<std::int64_t>(v[0]) + v[1] + v[2] + v[3];
}

/// The squared-distance margins within which the exact test decides (see `Query`).
struct NearBands {
    explicit NearBands(float radius)
        : surelyNear(radius * radius * (1.0f - 1e-4f)), surelyFar(radius * radius * (1.0f + 1e-4f)) {}
    float surelyNear;
    float surelyFar;
};

void AddOffset(NearSum& sum, const glm::vec3& offset, float scale) {
    ++sum.count;
    sum.x += static_cast<std::int32_t>(offset.x * scale);
    sum.y += static_cast<std::int32_t>(offset.y * scale);
    sum.z += static_cast<std::int32_t>(offset.z * scale);
}

} // namespace

glm::vec3 NearSum::MeanOffset(float radius) const {
    if (count == 0) {
        return glm::vec3(0.0f);
    }
    const double unit = 1.0 / (static_cast<double>(SpatialGrid::FixedScale(radius)) * count);
    return {static_cast<float>(static_cast<double>(x) * unit),
            static_cast<float>(static_cast<double>(y) * unit),
            static_cast<float>(static_cast<double>(z) * unit)};
}

float SpatialGrid::FixedScale(float radius) {
    // Near offsets stay below the radius, so their fixed-point values stay below 2^24 whatever the scale
    // is clamped to.
    return radius > 0.0f ? std::min(FixedUnits / radius, std::numeric_limits<float>::max()) : 0.0f;
}

NearSum SpatialGrid::SumNearEveryPoint(std::span<const glm::vec3> points, const glm::vec3& point,
                                       int excludeIndex, float radius) {
    const float scale = FixedScale(radius);
    NearSum sum;
    for (std::size_t j = 0; j < points.size(); ++j) {
        if (static_cast<int>(j) != excludeIndex && IsNear(point, points[j], radius)) {
            AddOffset(sum, points[j] - point, scale);
        }
    }
    return sum;
}

NearSum SpatialGrid::SumNear(std::size_t index) const {
    return flat ? SumNearIn<true>(index) : SumNearIn<false>(index);
}

template <bool Flat> NearSum SpatialGrid::SumNearIn(std::size_t index) const {
    const glm::vec3 point = points[index];
    const NearBands bands(radius);
    const float scale = FixedScale(radius);
    const std::int32_t cx = CellX(point.x);
    const std::int32_t cz = CellZ(point.z);
    const std::int32_t x0 = std::max(cx - 1, 0);
    const std::int32_t x1 = std::min(cx + 1, columns - 1);
    const Float4 px = Float4{} + point.x;
    const Float4 py = Float4{} + point.y;
    const Float4 pz = Float4{} + point.z;
    const Float4 near2 = Float4{} + bands.surelyNear;
    const Float4 far2 = Float4{} + bands.surelyFar;
    const Float4 scale4 = Float4{} + scale;
    const Int4 lanes{0, 1, 2, 3};
    NearSum sum;
    for (std::int32_t row = std::max(cz - 1, 0); row <= std::min(cz + 1, rows - 1); ++row) {
        // The three cells of a row are one run of the sorted points.
        std::int32_t s = cellStart[static_cast<std::size_t>(row * columns + x0)];
        const std::int32_t end = cellStart[static_cast<std::size_t>(row * columns + x1) + 1];
        while (s < end) {
            Int4 count{};
            Int4 sumX{};
            Int4 sumY{};
            Int4 sumZ{};
            // One group of four from `at`, the lanes of `valid` only.
            auto group = [&](std::size_t at, Int4 valid) {
                const Float4 dx = Load4(&sortedX[at]) - px;
                const Float4 dz = Load4(&sortedZ[at]) - pz;
                Float4 d2;
                Float4 dy;
                if constexpr (Flat) {
                    // Every offset's y is zero, and adding it changes no sum of squares.
                    d2 = dx * dx + dz * dz;
                } else {
                    dy = Load4(&sortedY[at]) - py;
                    d2 = dx * dx + dy * dy + dz * dz;
                }
                const Int4 near = (d2 < near2) & valid;
                const Int4 border = (d2 < far2) & ~near & valid;
                count -= near;
                sumX += __builtin_convertvector(dx * scale4, Int4) & near;
                if constexpr (!Flat) {
                    sumY += __builtin_convertvector(dy * scale4, Int4) & near;
                }
                sumZ += __builtin_convertvector(dz * scale4, Int4) & near;
                if (AnyLane(border)) {
                    // Within a hair of the radius: the exact test of a search of every pair decides.
                    for (std::size_t lane = 0; lane < 4; ++lane) {
                        if (border[lane] == 0) {
                            continue;
                        }
                        const auto j = static_cast<std::size_t>(sorted[at + lane]);
                        if (j != index && IsNear(point, points[j], radius)) {
                            AddOffset(sum, points[j] - point, scale);
                        }
                    }
                }
            };
            const std::int32_t chunkEnd = std::min(end, s + 4 * GroupsPerFlush);
            for (; s + 4 <= chunkEnd; s += 4) {
                group(static_cast<std::size_t>(s), Int4{-1, -1, -1, -1});
            }
            if (s < chunkEnd) {
                group(static_cast<std::size_t>(s), lanes < (chunkEnd - s));
                s = chunkEnd;
            }
            sum.count += static_cast<std::int32_t>(LaneSum(count));
            sum.x += LaneSum(sumX);
            sum.y += LaneSum(sumY);
            sum.z += LaneSum(sumZ);
        }
    }
    // The point met itself at offset zero, in the sure band unless the radius is all but zero.
    if (0.0f < bands.surelyNear) {
        --sum.count;
    }
    return sum;
}

void SpatialGrid::Build(std::span<const glm::vec3> positions, float inRadius) {
    points.assign(positions.begin(), positions.end());
    radius = inRadius;
    const auto count = static_cast<std::int32_t>(points.size());
    float maxX = 0.0f;
    float maxZ = 0.0f;
    minX = minZ = 0.0f;
    if (count > 0) {
        minX = maxX = points[0].x;
        minZ = maxZ = points[0].z;
        for (const glm::vec3& p : points) {
            minX = std::min(minX, p.x);
            maxX = std::max(maxX, p.x);
            minZ = std::min(minZ, p.z);
            maxZ = std::max(maxZ, p.z);
        }
    }
    // A little wider than the radius, so that two points nearer than it are never two cells apart
    // however the division rounds.
    cellSize = std::max(inRadius * 1.001f, std::numeric_limits<float>::min() * 4.0f);
    const std::int64_t maxCells = std::max(MinCells, MaxCellsPerPoint * count);
    for (;;) {
        const double spanColumns = std::floor(static_cast<double>(maxX - minX) / cellSize) + 1.0;
        const double spanRows = std::floor(static_cast<double>(maxZ - minZ) / cellSize) + 1.0;
        if (spanColumns * spanRows <= static_cast<double>(maxCells)) {
            columns = static_cast<std::int32_t>(spanColumns);
            rows = static_cast<std::int32_t>(spanRows);
            break;
        }
        cellSize *= 2.0f;
    }
    const std::size_t cells = static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows);
    cellStart.assign(cells + 1, 0);
    cellOf.resize(points.size());
    for (std::int32_t i = 0; i < count; ++i) {
        const std::int32_t cell = CellZ(points[i].z) * columns + CellX(points[i].x);
        cellOf[i] = cell;
        ++cellStart[static_cast<std::size_t>(cell) + 1];
    }
    for (std::size_t c = 1; c <= cells; ++c) {
        cellStart[c] += cellStart[c - 1];
    }
    // Stable scatter: within a cell the points keep their index order.
    sorted.resize(points.size());
    for (std::int32_t i = 0; i < count; ++i) {
        sorted[static_cast<std::size_t>(cellStart[static_cast<std::size_t>(cellOf[i])]++)] = i;
    }
    sortedPoints.resize(points.size());
    // Three more than the points, so the last group of four reads inside; its extra lanes are masked.
    sortedX.assign(points.size() + 3, 0.0f);
    sortedY.assign(points.size() + 3, 0.0f);
    sortedZ.assign(points.size() + 3, 0.0f);
    flat = std::all_of(points.begin(), points.end(),
                       [&](const glm::vec3& p) { return p.y == points.front().y; });
    for (std::size_t s = 0; s < sorted.size(); ++s) {
        const glm::vec3& p = points[static_cast<std::size_t>(sorted[s])];
        sortedPoints[s] = p;
        sortedX[s] = p.x;
        sortedY[s] = p.y;
        sortedZ[s] = p.z;
    }
    for (std::size_t c = cells; c > 0; --c) {
        cellStart[c] = cellStart[c - 1];
    }
    cellStart[0] = 0;
}

std::int32_t SpatialGrid::CellX(float x) const {
    const auto cell = static_cast<std::int32_t>(std::floor((x - minX) / cellSize));
    return std::clamp(cell, 0, columns - 1);
}

std::int32_t SpatialGrid::CellZ(float z) const {
    const auto cell = static_cast<std::int32_t>(std::floor((z - minZ) / cellSize));
    return std::clamp(cell, 0, rows - 1);
}

void SpatialGrid::Query(const glm::vec3& point, int excludeIndex,
                        std::vector<std::int32_t>& outIndices) const {
    outIndices.clear();
    if (points.empty()) {
        return;
    }
    // A point outside the built area still finds the border cells, which hold everything near it.
    const std::int32_t cx = CellX(point.x);
    const std::int32_t cz = CellZ(point.z);
    const std::int32_t x0 = std::max(cx - 1, 0);
    const std::int32_t x1 = std::min(cx + 1, columns - 1);
    // Squared distances decide all but the points within a hair of the radius, for which the exact test
    // (the one a search of every pair makes) decides.
    const float r2 = radius * radius;
    const float surelyNear = r2 * (1.0f - 1e-4f);
    const float surelyFar = r2 * (1.0f + 1e-4f);
    // Each cell's points are in ascending index order, so the hits come as up to nine ascending runs.
    std::array<std::size_t, 10> runEnds{};
    std::size_t runs = 0;
    for (std::int32_t z = std::max(cz - 1, 0); z <= std::min(cz + 1, rows - 1); ++z) {
        for (std::int32_t x = x0; x <= x1; ++x) {
            const auto cell = static_cast<std::size_t>(z * columns + x);
            const std::int32_t end = cellStart[cell + 1];
            for (std::int32_t s = cellStart[cell]; s < end; ++s) {
                const glm::vec3 d = sortedPoints[static_cast<std::size_t>(s)] - point;
                const float d2 = d.x * d.x + d.y * d.y + d.z * d.z;
                if (d2 >= surelyFar) {
                    continue;
                }
                const std::int32_t j = sorted[static_cast<std::size_t>(s)];
                if (j != excludeIndex &&
                    (d2 < surelyNear || IsNear(point, points[static_cast<std::size_t>(j)], radius))) {
                    outIndices.push_back(j);
                }
            }
            if (outIndices.size() > (runs == 0 ? 0 : runEnds[runs - 1])) {
                runEnds[runs++] = outIndices.size();
            }
        }
    }
    if (runs < 2) {
        return;
    }
    const std::size_t count = outIndices.size();
    if (count <= MaxHitsToSort) {
        std::sort(outIndices.begin(), outIndices.end());
        return;
    }
    // Merge runs pairwise, back and forth between the list and a second half appended to it.
    outIndices.resize(2 * count);
    std::int32_t* from = outIndices.data();
    std::int32_t* to = from + count;
    while (runs > 1) {
        std::size_t merged = 0;
        std::size_t begin = 0;
        for (std::size_t r = 0; r < runs; r += 2) {
            const std::size_t middle = runEnds[r];
            const std::size_t end = r + 1 < runs ? runEnds[r + 1] : middle;
            std::merge(from + begin, from + middle, from + middle, from + end, to + begin);
            runEnds[merged++] = end;
            begin = end;
        }
        runs = merged;
        std::swap(from, to);
    }
    if (from != outIndices.data()) {
        std::copy(from, from + count, outIndices.data());
    }
    outIndices.resize(count);
}

} // namespace game
