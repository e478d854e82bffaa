#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

namespace engine {

/// Levels of detail: the model as made, then coarser ones for instances small on screen.
inline constexpr int LodCount = 5;

/// What a coarser level may lose (error and smallest piece as fractions of the model's largest extent, see
/// `SimplifyGoal`), and the triangles one draw of the whole model may cost there: the coarsest level lets a
/// crowd of 1,000 balloons fit the frame's budget. The finer levels keep thin parts round.
struct LodGoal {
    float error;
    float smallestPiece;
    float pieceShare;
    std::int64_t maxTriangles;
};
inline constexpr std::array<LodGoal, LodCount> LodGoals = {{
    {0.0f, 0.0f, 0.0f, std::numeric_limits<std::int64_t>::max()},
    {0.002f, 0.0f, 0.05f, 1000},
    {0.005f, 0.015f, 0.1f, 450},
    {0.015f, 0.03f, 0.2f, 150},
    {0.035f, 0.045f, 0.35f, 72},
}};

/// One instance in view as the frame's triangle budget sees it.
struct LodChoice {
    /// Radius on screen, in pixels.
    float pixels = 0.0f;
    /// The level of detail it draws: chosen for its size, raised by `FitTriangleBudget`.
    int lod = 0;
    /// The coarsest level it may take (its own level when it keeps its detail).
    int coarsest = 0;
};

/// Over `budget`, instances go one level coarser at a time, smallest on screen first, round after round,
/// until the frame fits or every one is as coarse as it may go; none is left out. `total` is what the
/// choices cost as they stand, `triangles(index, lod)` what choice `index` costs at a level, `order` room
/// for the work (kept between frames, so a steady frame allocates nothing). Returns the new total.
template <typename TrianglesOf>
std::int64_t FitTriangleBudget(std::vector<LodChoice>& choices, std::int64_t total, std::int64_t budget,
                               const TrianglesOf& triangles, std::vector<std::size_t>& order) {
    if (total <= budget) {
        return total;
    }
    order.clear();
    for (std::size_t i = 0; i < choices.size(); ++i) {
        if (choices[i].lod < choices[i].coarsest) {
            order.push_back(i);
        }
    }
    // Ties in size keep the list's order, so a frame chooses the same as the last one (and, unlike a
    // stable sort, sorting needs no buffer of its own).
    std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return choices[a].pixels != choices[b].pixels ? choices[a].pixels < choices[b].pixels : a < b;
    });
    for (bool changed = true; changed && total > budget;) {
        changed = false;
        for (const std::size_t i : order) {
            LodChoice& choice = choices[i];
            if (choice.lod >= choice.coarsest) {
                continue;
            }
            total += triangles(i, choice.lod + 1) - triangles(i, choice.lod);
            ++choice.lod;
            changed = true;
            if (total <= budget) {
                break;
            }
        }
    }
    return total;
}

} // namespace engine
