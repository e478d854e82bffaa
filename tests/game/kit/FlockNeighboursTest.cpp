#include "kit/FlockNeighbours.h"

#include <gtest/gtest.h>

#include <vector>

namespace game {
namespace {

// A flock member reduced to what the neighbour search reads.
struct Dot {
    struct Place {
        glm::vec3 at;
        glm::vec3 Position() const { return at; }
    } place;
    std::vector<glm::vec3> OtherCollisionRisks;
    const Place& GetTransform() const { return place; }
};

TEST(FlockNeighbours, BothPassesListTheOthersNearerThanTheLimitInTheMembersOrder) {
    std::vector<Dot> dots{{{{0, 0, 0}}, {}},    {{{0.5f, 0, 0}}, {}},  {{{0, 0, 1}}, {}},
                          {{{0, 0, 0}}, {}},    {{{-0.9f, 0, 0}}, {}}, {{{5, 0, 5}}, {}},
                          {{{0, 0.99f, 0}}, {}}};
    std::vector<Dot*> members;
    for (Dot& dot : dots) {
        dot.OtherCollisionRisks = {glm::vec3(99.0f)}; // a stale list from the frame before
        members.push_back(&dot);
    }
    const float limit = 1.0f;
    FlockNeighbours neighbours;
    neighbours.UpdateAll(members, limit);
    // The mate exactly at the limit is not near; the one at the same spot is.
    EXPECT_EQ(dots[0].OtherCollisionRisks,
              (std::vector<glm::vec3>{{0.5f, 0, 0}, {0, 0, 0}, {-0.9f, 0, 0}, {0, 0.99f, 0}}));
    EXPECT_TRUE(dots[5].OtherCollisionRisks.empty());
    for (Dot& dot : dots) {
        const std::vector<glm::vec3> fromGrid = dot.OtherCollisionRisks;
        FlockNeighbours::UpdateOne(dot, members, limit);
        EXPECT_EQ(dot.OtherCollisionRisks, fromGrid);
    }
}

} // namespace
} // namespace game
