#include "kit/SpatialGrid.h"

#include <gtest/gtest.h>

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
            ASSERT_EQ(found, EveryPair(points, i, c.radius)) << c.name << " point " << i;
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
}

} // namespace
} // namespace game
