#include "kit/SpatialGrid.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include <random>
#include <vector>

namespace game {
namespace {

std::vector<std::int32_t> EveryPair(const std::vector<glm::vec3>& points, std::size_t self, float radius) {
    std::vector<std::int32_t> near;
    for (std::size_t j = 0; j < points.size(); ++j) {
        if (j != self && SpatialGrid::IsNear(points[self], points[j], radius)) {
            near.push_back(static_cast<std::int32_t>(j));
        }
    }
    return near;
}

TEST(SpatialGrid, FindsExactlyWhatATestOfEveryPairFinds) {
    struct Case {
        const char* name;
        float spread;
        float radius;
        float height;
    };
    // A dense crowd, a packed crowd (hundreds of hits from nine cells), a sparse field so wide the cells
    // must grow, points off the plane, and a radius larger than the spread.
    const Case cases[] = {{"crowd", 3.0f, 0.3f, 0.0f},
                          {"packed", 1.5f, 0.9f, 0.0f},
                          {"wide", 5000.0f, 0.5f, 0.0f},
                          {"heights", 4.0f, 0.8f, 2.0f},
                          {"huge radius", 1.0f, 10.0f, 0.0f}};
    std::mt19937 random(7);
    SpatialGrid grid;
    std::vector<std::int32_t> found;
    for (const Case& c : cases) {
        std::uniform_real_distribution<float> across(-c.spread, c.spread);
        std::uniform_real_distribution<float> up(0.0f, c.height);
        std::vector<glm::vec3> points(800);
        for (glm::vec3& p : points) {
            p = {across(random), up(random), across(random)};
        }
        // Points exactly on the radius and exactly on cell borders.
        points[1] = points[0] + glm::vec3(c.radius, 0.0f, 0.0f);
        points[2] = points[0] + glm::vec3(0.0f, 0.0f, c.radius * 0.999f);
        points[3] = points[0];
        grid.Build(points, c.radius);
        for (std::size_t i = 0; i < points.size(); ++i) {
            grid.Query(points[i], static_cast<int>(i), found);
            const std::vector<std::int32_t> near = EveryPair(points, i, c.radius);
            ASSERT_EQ(found, near) << c.name << " point " << i;
            // The sums straight from the cells: the same whole numbers as over every pair, and a mean
            // offset within the fixed point's step of the listed points' mean.
            const NearSum sum = grid.SumNear(i);
            const NearSum every =
                SpatialGrid::SumNearEveryPoint(points, points[i], static_cast<int>(i), c.radius);
            ASSERT_EQ(sum.count, static_cast<std::int32_t>(near.size())) << c.name << " point " << i;
            ASSERT_EQ(sum.count, every.count) << c.name << " point " << i;
            ASSERT_EQ(sum.x, every.x) << c.name << " point " << i;
            ASSERT_EQ(sum.y, every.y) << c.name << " point " << i;
            ASSERT_EQ(sum.z, every.z) << c.name << " point " << i;
            glm::dvec3 mean(0.0);
            for (std::int32_t j : near) {
                mean += glm::dvec3(points[static_cast<std::size_t>(j)] - points[i]);
            }
            if (!near.empty()) {
                mean /= static_cast<double>(near.size());
            }
            const glm::dvec3 offset(sum.MeanOffset(c.radius));
            ASSERT_LT(glm::length(offset - mean), 2e-7 * c.radius + 1e-7 * glm::length(mean))
                << c.name << " point " << i;
        }
    }
}

TEST(SpatialGrid, AnEmptyGridFindsNothingAndAPointOutsideFindsItsNeighbours) {
    SpatialGrid grid;
    std::vector<std::int32_t> found{1, 2};
    grid.Build({}, 1.0f);
    grid.Query(glm::vec3(0.0f), -1, found);
    EXPECT_TRUE(found.empty());

    const std::vector<glm::vec3> points = {{0.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}};
    grid.Build(points, 0.5f);
    grid.Query({-0.4f, 0.0f, 0.0f}, -1, found);
    EXPECT_EQ(found, std::vector<std::int32_t>{0});
    grid.Query({1.45f, 0.0f, 0.0f}, -1, found);
    EXPECT_EQ(found, std::vector<std::int32_t>{1});
    grid.Query({50.0f, 0.0f, 0.0f}, -1, found);
    EXPECT_TRUE(found.empty());
    EXPECT_EQ(grid.SumNear(0).count, 0);
    EXPECT_EQ(NearSum{}.MeanOffset(0.5f), glm::vec3(0.0f));
}

// Runs longer than the lanes' flush, and so many points on one spot that the 32-bit lanes would overflow
// without it.
TEST(SpatialGrid, SumsOfCrowdsPackedOnOnePointStayExact) {
    std::vector<glm::vec3> points(3000, glm::vec3(1.0f, 0.0f, 1.0f));
    for (std::size_t i = 0; i < points.size(); i += 2) {
        points[i] += glm::vec3(0.899f, 0.0f, 0.0f);
    }
    SpatialGrid grid;
    grid.Build(points, 0.9f);
    for (std::size_t i : {std::size_t{0}, std::size_t{1}, std::size_t{2999}}) {
        const NearSum sum = grid.SumNear(i);
        const NearSum every = SpatialGrid::SumNearEveryPoint(points, points[i], static_cast<int>(i), 0.9f);
        EXPECT_EQ(sum.count, 2999);
        EXPECT_EQ(sum.x, every.x);
        EXPECT_EQ(sum.z, every.z);
        const float half = (i % 2 == 0 ? -0.899f : 0.899f) * 1500.0f / 2999.0f;
        EXPECT_NEAR(sum.MeanOffset(0.9f).x, half, 1e-5f);
    }
}

} // namespace
} // namespace game
