/*
 * Checks a registry of flock members that keeps two views: the registered entries and a snapshot
 * list rebuilt by UpdateBoidsData. Averages can be taken over the snapshot, over the live
 * registered members, or from sums supplied by the caller. The views drift apart when a member is
 * destroyed or added, and the main test walks through both cases in order, each step relying on
 * the state left by the last.
 */
#include "kit/FlockRegistry.h"

#include "engine/core/Host.h"

#include <gtest/gtest.h>

#include <vector>

namespace game {
namespace {

struct Mate : engine::Cloneable<Mate> {
    glm::vec3 Velocity{0.0f};
    std::vector<glm::vec3> OtherCollisionRisks;
};

// The using-declarations make these base members public for the tests.
struct Roster : FlockRegistry<Mate> {
    using FlockRegistry::AverageRegistered;
    using FlockRegistry::AverageSnapshot;
    using FlockRegistry::CalculateAvgs;
    using FlockRegistry::isDataDirty;
    using FlockRegistry::Register;
    using FlockRegistry::Unregister;
    using FlockRegistry::UpdateBoidsData;
};

TEST(FlockRegistry, TheSnapshotHoldsTheLiveMembersWhileTheRegistryCountsEveryOne) {
    engine::Host host;
    Mate* mates[3];
    for (int i = 0; i < 3; ++i) {
        engine::SceneObject& object = host.GetScene().CreateObject("mate");
        object.GetTransform().SetPosition({3.0f * static_cast<float>(i), 0.0f, 0.0f});
        mates[i] = &object.AddComponent<Mate>();
        mates[i]->Velocity = {0.0f, 0.0f, 1.0f + static_cast<float>(i)};
    }
    Roster roster;
    for (Mate* mate : mates) {
        roster.Register(*mate);
    }
    roster.Register(*mates[1]); // again: the same entry
    EXPECT_TRUE(roster.isDataDirty);
    roster.UpdateBoidsData();
    EXPECT_FALSE(roster.isDataDirty);
    EXPECT_EQ(roster.AllBoids(), (std::vector<Mate*>{mates[0], mates[1], mates[2]}));

    host.GetScene().Destroy(mates[2]->GetSceneObject());
    host.Step(1);
    roster.UpdateBoidsData();
    EXPECT_EQ(roster.AllBoids().size(), 2u) << "a destroyed member leaves the snapshot";
    EXPECT_EQ(roster.Count(), 3u) << "but not the registry";
    roster.AverageSnapshot();
    // Members at x = 0 and 3 remain, with z speeds 1 and 2, so both averages are 1.5.
    EXPECT_EQ(roster.AvgPosition(), glm::vec3(1.5f, 0.0f, 0.0f));
    EXPECT_EQ(roster.AvgVelocity(), glm::vec3(0.0f, 0.0f, 1.5f));
    // The velocity sum comes first. 6 / 3 = 2, because the destroyed member is still counted here.
    roster.CalculateAvgs(glm::vec3(6.0f), glm::vec3(3.0f));
    EXPECT_EQ(roster.AvgVelocity(), glm::vec3(2.0f)) << "sums divided by the registry's count";

    // A member registered after the snapshot counts at once; the destroyed one does not.
    engine::SceneObject& late = host.GetScene().CreateObject("late");
    late.GetTransform().SetPosition({9.0f, 0.0f, 0.0f});
    Mate& newcomer = late.AddComponent<Mate>();
    newcomer.Velocity = {0.0f, 0.0f, 6.0f};
    roster.Register(newcomer);
    roster.AverageRegistered();
    // Live members only: (0 + 3 + 9) / 3 = 4, and the speeds (1 + 2 + 6) / 3 = 3.
    EXPECT_EQ(roster.AvgPosition(), glm::vec3(4.0f, 0.0f, 0.0f));
    EXPECT_EQ(roster.AvgVelocity(), glm::vec3(0.0f, 0.0f, 3.0f));
    roster.Unregister(late.InstanceId(), [](Mate&) {});

    std::vector<Mate*> released;
    const auto release = [&](Mate& mate) { released.push_back(&mate); };
    roster.Unregister(mates[0]->GetSceneObject().InstanceId(), release);
    // An unknown id must neither call the callback nor change the count.
    roster.Unregister(-5, release);
    EXPECT_EQ(released, std::vector<Mate*>{mates[0]});
    EXPECT_EQ(roster.Count(), 2u);
}

TEST(FlockRegistry, EmptyItKeepsItsAverages) {
    Roster roster;
    // With no members there is nothing to divide by, so nonzero sums must leave the averages at
    // their initial zero.
    roster.CalculateAvgs(glm::vec3(1.0f), glm::vec3(1.0f));
    roster.AverageSnapshot();
    roster.AverageRegistered();
    EXPECT_EQ(roster.AvgVelocity(), glm::vec3(0.0f));
    EXPECT_EQ(roster.AvgPosition(), glm::vec3(0.0f));
}

} // namespace
} // namespace game
