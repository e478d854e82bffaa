/*
 * Checks how FitTriangleBudget lowers detail levels until a triangle budget is met. Each test
 * gives it a list of choices, their current total and a cost function, then compares the levels it
 * leaves in the list and the total it returns.
 */
#include "engine/render/LodBudget.h"

#include <gtest/gtest.h>

#include <array>

namespace engine::test {
namespace {

// Every instance costs 1000 triangles at level 0, halving with each level down to level 3.
constexpr std::array<std::int64_t, 4> Cost = {1000, 500, 250, 125};

// Adds up the cost from the levels alone, as a check on the running total that the function
// returns.
std::int64_t Total(const std::vector<LodChoice>& choices) {
    std::int64_t total = 0;
    for (const LodChoice& choice : choices) {
        total += Cost[static_cast<std::size_t>(choice.lod)];
    }
    return total;
}

std::vector<int> Levels(const std::vector<LodChoice>& choices) {
    std::vector<int> levels;
    for (const LodChoice& choice : choices) {
        levels.push_back(choice.lod);
    }
    return levels;
}

TEST(LodBudget, CoarsensTheSmallestOnScreenFirstUntilTheFrameFitsAndKeepsEveryInstance) {
    struct Case {
        const char* what;
        std::int64_t budget;
        std::vector<int> expected;
    };
    // Instances by radius on screen: 80, 10, 40, 20 pixels; one (the 40) keeps its detail.
    const std::vector<Case> cases = {
        {"under the budget nothing changes", 4000, {0, 0, 0, 0}},
        {"the smallest goes first", 3500, {0, 1, 0, 0}},
        {"then the next smallest", 3000, {0, 1, 0, 1}},
        {"one round before a second level", 2500, {1, 1, 0, 1}},
        {"the second round starts again at the smallest", 2250, {1, 2, 0, 1}},
        {"an unreachable budget leaves all as coarse as they may go", 10, {3, 3, 0, 3}},
    };
    for (const Case& test : cases) {
        // Each entry holds the radius on screen, the current level and the coarsest level allowed.
        std::vector<LodChoice> choices = {{80.0f, 0, 3}, {10.0f, 0, 3}, {40.0f, 0, 0}, {20.0f, 0, 3}};
        std::vector<std::size_t> order;
        const std::int64_t total = FitTriangleBudget(
            choices, Total(choices), test.budget,
            [&](std::size_t, int lod) { return Cost[static_cast<std::size_t>(lod)]; }, order);
        EXPECT_EQ(Levels(choices), test.expected) << test.what;
        EXPECT_EQ(total, Total(choices)) << test.what;
        EXPECT_EQ(choices.size(), 4u) << test.what;
    }
}

TEST(LodBudget, StartsFromTheLevelsChosenForSize) {
    // Already coarse instances go on from their own level and stop at their coarsest.
    std::vector<LodChoice> choices = {{5.0f, 2, 3}, {50.0f, 1, 2}};
    std::vector<std::size_t> order;
    FitTriangleBudget(
        choices, Total(choices), 0, [&](std::size_t, int lod) { return Cost[static_cast<std::size_t>(lod)]; },
        order);
    EXPECT_EQ(Levels(choices), (std::vector<int>{3, 2}));
}

} // namespace
} // namespace engine::test
