/*
 * Advances a crowd on a plane by fixed time steps, using flat arrays indexed by balloon. Frame
 * sorts the current positions into a grid, lets Steer write each balloon's new position to
 * separate arrays, swaps these in, and then computes the centre for the following frame. Because
 * Steer reads only the old positions, the order in which balloons are handled does not affect
 * where they go. The grid is valid only for the positions it was built from, so it has to be
 * rebuilt before steering in each frame.
 */
#include "CrowdReference.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace bench {

namespace {

constexpr float Step = 0.02f;
constexpr float StrikeDistance = 2.0f;
constexpr float NeighbourLimit = 0.9f;
// Slightly wider than the neighbour limit, so that two balloons within the limit are at most one
// cell apart even after rounding. The search over three by three cells depends on this.
constexpr float CellSize = NeighbourLimit * 1.001f;
constexpr float Attraction = 3.0f;
// Negative, so the direction towards the neighbours becomes a push away from them.
constexpr float Avoidance = -2.0f;
constexpr float CentringLimit = 0.05f;
constexpr float Centring = 0.05f;
// cos and sin of the turn per step, 360 degrees a second x 0.02 s.
const float TurnCos = std::cos(360.0f * 0.017453292f * Step);
// The turn is 7.2 degrees, or about 0.1257 radians, which gives a cosine near 0.992 and a sine
// near 0.125.
const float TurnSin = std::sin(360.0f * 0.017453292f * Step);
constexpr float AreaHalfSize = 10.0f - 0.5f - 0.55f;

// Adds the unit vector along (dx, dz) times `weight`; nothing for a vector too short to have a direction.
// Four lanes through the compiler's vector types (SSE2 here).
using Float4 = float __attribute__((vector_size(16)));
using Int4 = std::int32_t __attribute__((vector_size(16)));

// Copies the bytes because a run of balloons may start at any index, while dereferencing a Float4
// pointer would assume 16-byte alignment. Four floats must be readable from the address.
Float4 Load4(const float* from) {
    Float4 v;
    std::memcpy(&v, from, sizeof v);
    return v;
}

// For example, (3, 4) with weight -2 has length 5 and adds -1.2 and -1.6.
void AddDirection(float dx, float dz, float weight, float& vx, float& vz) {
    const float length = std::sqrt(dx * dx + dz * dz);
    if (length > 1e-5f) {
        vx += dx / length * weight;
        vz += dz / length * weight;
    }
}

} // namespace

// The speeds must be as many as the positions, since Steer indexes both with the same number. The
// centre is computed here because the first frame steers by it before Frame has updated it. The
// divisor of at least 1 keeps an empty crowd from dividing zero by zero.
CrowdReference::CrowdReference(const Start& start) {
    const std::size_t n = start.positions.size();
    x.resize(n);
    z.resize(n);
    headingX.assign(n, 0.0f);
    headingZ.assign(n, 1.0f);
    speed = start.speeds;
    nextX.resize(n);
    nextZ.resize(n);
    for (std::size_t i = 0; i < n; ++i) {
        x[i] = start.positions[i].x;
        z[i] = start.positions[i].y;
        centreX += x[i];
        centreZ += z[i];
    }
    centreX /= static_cast<float>(std::max<std::size_t>(n, 1));
    centreZ /= static_cast<float>(std::max<std::size_t>(n, 1));
}

// Needs at least one balloon, as it dereferences the smallest and largest elements. With balloons
// in cells 0, 2 and 2 of three, the counts 0, 1, 0, 2 add up to the starts 0, 1, 1, 3, where cell
// c covers the range from cellStart[c] up to cellStart[c + 1].
void CrowdReference::BuildGrid() {
    const std::size_t n = x.size();
    minX = *std::min_element(x.begin(), x.end());
    minZ = *std::min_element(z.begin(), z.end());
    const float maxX = *std::max_element(x.begin(), x.end());
    const float maxZ = *std::max_element(z.begin(), z.end());
    columns = static_cast<std::int32_t>((maxX - minX) / CellSize) + 1;
    rows = static_cast<std::int32_t>((maxZ - minZ) / CellSize) + 1;
    cellStart.assign(static_cast<std::size_t>(columns * rows) + 1, 0);
    cellOf.resize(n);
    for (std::size_t i = 0; i < n; ++i) {
        const auto cx = static_cast<std::int32_t>((x[i] - minX) / CellSize);
        const auto cz = static_cast<std::int32_t>((z[i] - minZ) / CellSize);
        cellOf[i] = cz * columns + cx;
        // Counted one entry further on, so that the running sum below yields where each cell
        // starts, not where it ends.
        ++cellStart[static_cast<std::size_t>(cellOf[i]) + 1];
    }
    for (std::size_t c = 1; c < cellStart.size(); ++c) {
        cellStart[c] += cellStart[c - 1];
    }
    // Three more, so the last group of four reads inside; its extra lanes are masked.
    sortedX.assign(n + 3, 0.0f);
    sortedZ.assign(n + 3, 0.0f);
    sortedIndex.resize(n);
    for (std::size_t i = 0; i < n; ++i) {
        const auto s = static_cast<std::size_t>(cellStart[static_cast<std::size_t>(cellOf[i])]++);
        sortedX[s] = x[i];
        sortedZ[s] = z[i];
        sortedIndex[s] = static_cast<std::int32_t>(i);
    }
    // Placing the balloons moved each start to its cell's end, which is the next cell's start.
    // Shifting by one entry restores the starts, and going from the back reads each value before
    // it is overwritten.
    for (std::size_t c = cellStart.size() - 1; c > 0; --c) {
        cellStart[c] = cellStart[c - 1];
    }
    cellStart[0] = 0;
}

void CrowdReference::Steer(std::size_t i) {
    const float px = x[i];
    const float pz = z[i];
    const float toHeroX = heroX - px;
    const float toHeroZ = heroZ - pz;
    // A striking balloon keeps its position and heading and adds nothing to the neighbour count.
    if (toHeroX * toHeroX + toHeroZ * toHeroZ < StrikeDistance * StrikeDistance) {
        nextX[i] = px;
        nextZ[i] = pz;
        return;
    }
    float vx = 0.0f;
    float vz = 0.0f;
    AddDirection(toHeroX, toHeroZ, Attraction, vx, vz);
    // The neighbours' offsets summed straight from the grid: one run of memory per row of three cells.
    const auto cx = static_cast<std::int32_t>((px - minX) / CellSize);
    const auto cz = static_cast<std::int32_t>((pz - minZ) / CellSize);
    const std::int32_t x0 = std::max(cx - 1, 0);
    const std::int32_t x1 = std::min(cx + 1, columns - 1);
    const Float4 px4 = Float4{} + px;
    const Float4 pz4 = Float4{} + pz;
    const Float4 limit2 = Float4{} + NeighbourLimit * NeighbourLimit;
    const Int4 lanes{0, 1, 2, 3};
    Float4 sumX4{};
    Float4 sumZ4{};
    Int4 count4{};
    for (std::int32_t row = std::max(cz - 1, 0); row <= std::min(cz + 1, rows - 1); ++row) {
        const std::int32_t begin = cellStart[static_cast<std::size_t>(row * columns + x0)];
        // Cells are numbered along the row, so up to three adjacent ones form a single run. With
        // 10 columns, row 2 and cx = 4, these are cells 23 to 25, from cellStart[23] up to
        // cellStart[26].
        const std::int32_t end = cellStart[static_cast<std::size_t>(row * columns + x1) + 1];
        for (std::int32_t s = begin; s < end; s += 4) {
            const Float4 dx = Load4(&sortedX[static_cast<std::size_t>(s)]) - px4;
            const Float4 dz = Load4(&sortedZ[static_cast<std::size_t>(s)]) - pz4;
            // A true lane is -1, all bits set, and a false one 0. The second test drops lanes past
            // the run: with two balloons left, only lanes 0 and 1 count.
            const Int4 near = (dx * dx + dz * dz < limit2) & (lanes < end - s);
            // The casts reinterpret the bits without converting the numbers, so the mask either
            // keeps an offset whole or turns it into zero.
            sumX4 += Float4(Int4(dx) & near);
            sumZ4 += Float4(Int4(dz) & near);
            // Subtracting -1 adds one for each lane that is near.
            count4 -= near;
        }
    }
    const float sumX = sumX4[0] + sumX4[1] + sumX4[2] + sumX4[3];
    const float sumZ = sumZ4[0] + sumZ4[1] + sumZ4[2] + sumZ4[3];
    std::int32_t count = count4[0] + count4[1] + count4[2] + count4[3];
    --count; // itself, at offset zero
    neighbours += count;
    if (count > 0) {
        // The sum points the same way as the mean and only the direction is used, so no division
        // by the count is needed.
        AddDirection(sumX, sumZ, Avoidance, vx, vz);
    }
    const float toCentreX = centreX - px;
    const float toCentreZ = centreZ - pz;
    if (toCentreX * toCentreX + toCentreZ * toCentreZ >= CentringLimit * CentringLimit) {
        AddDirection(toCentreX, toCentreZ, Centring, vx, vz);
    }
    const float length = std::sqrt(vx * vx + vz * vz);
    if (length > speed[i]) {
        vx *= speed[i] / length;
        vz *= speed[i] / length;
    }
    nextX[i] = std::clamp(px + vx * Step, -AreaHalfSize, AreaHalfSize);
    nextZ[i] = std::clamp(pz + vz * Step, -AreaHalfSize, AreaHalfSize);
    if (length > 1e-6f) {
        // The heading (a unit vector) turns towards the velocity by at most the step, without angles.
        const float aimX = vx / std::min(length, speed[i]);
        // After the clamp the velocity is min(length, speed[i]) long, so dividing by that makes
        // the aim a unit vector.
        const float aimZ = vz / std::min(length, speed[i]);
        // The dot product of two unit vectors is the cosine of the angle between them, so a value
        // this large means the aim can be reached within one step.
        if (headingX[i] * aimX + headingZ[i] * aimZ >= TurnCos) {
            headingX[i] = aimX;
            headingZ[i] = aimZ;
        } else {
            // The sign of the cross product picks the shorter way round. Heading (0, 1) with aim
            // (1, 0) gives 1, so the positive sine turns the heading to about (0.125, 0.992).
            const float sine = aimX * headingZ[i] - aimZ * headingX[i] >= 0.0f ? TurnSin : -TurnSin;
            const float turnedX = headingX[i] * TurnCos + headingZ[i] * sine;
            const float turnedZ = headingZ[i] * TurnCos - headingX[i] * sine;
            // Scaled back to length 1, so rounding errors do not build up over many turns.
            const float turnedLength = std::sqrt(turnedX * turnedX + turnedZ * turnedZ);
            headingX[i] = turnedX / turnedLength;
            headingZ[i] = turnedZ / turnedLength;
        }
    }
}

void CrowdReference::Frame(const glm::vec2& hero) {
    heroX = hero.x;
    heroZ = hero.y;
    // Has to come before BuildGrid and the division by the crowd's size, neither of which can
    // handle an empty crowd.
    if (x.empty()) {
        return;
    }
    BuildGrid();
    neighbours = 0;
    for (std::size_t i = 0; i < x.size(); ++i) {
        Steer(i);
    }
    // Swapped only once every balloon has steered. The old arrays become the next frame's output,
    // so nothing is allocated.
    x.swap(nextX);
    z.swap(nextZ);
    float sumX = 0.0f;
    float sumZ = 0.0f;
    for (std::size_t i = 0; i < x.size(); ++i) {
        sumX += x[i];
        sumZ += z[i];
    }
    centreX = sumX / static_cast<float>(x.size());
    centreZ = sumZ / static_cast<float>(x.size());
}

// A close pair counts once from each side, so two balloons near each other give 1.0, provided
// neither is striking.
double CrowdReference::NeighboursPerBalloon() const {
    return x.empty() ? 0.0 : static_cast<double>(neighbours) / static_cast<double>(x.size());
}

} // namespace bench
