/*
 * Registers builder functions under prefab paths and checks how Prefabs::Load turns them into
 * templates. The first Load in a scene runs the builder on a new root under the template root;
 * later loads in that scene return the same object. Registrations outlast a Host, built templates
 * do not.
 */
#include "engine/assets/Prefabs.h"

#include "engine/core/Errors.h"
#include "engine/core/Host.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace engine {
namespace {

class Marker : public Cloneable<Marker> {
public:
    int value = 0;
};

TEST(Prefabs, BuildsATemplateUnderTheTemplateRootOncePerScene) {
    int builds = 0;
    Prefabs::Register("Prefabs/Windows/HomeView", [&](SceneObject& root) {
        ++builds;
        root.AddComponent<Marker>().value = 7;
        root.GetScene().CreateObject("Title", &root.GetTransform());
    });
    // Declared outside the block, whose end destroys the first host and its scene before the next
    // one is made.
    SceneObject* first = nullptr;
    {
        Host host;
        first = Prefabs::Load("Prefabs/Windows/HomeView");
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(first->Name(), "HomeView");
        EXPECT_EQ(first->Parent(), &host.GetScene().TemplateRoot().GetSceneObject());
        EXPECT_FALSE(first->ActiveInHierarchy());
        // Templates stay out of reach of a search by name, so game code cannot mistake one for a
        // live object.
        EXPECT_EQ(host.GetScene().Find("HomeView"), nullptr);
        EXPECT_EQ(Prefabs::Load("Prefabs/Windows/HomeView"), first);
        EXPECT_EQ(builds, 1);

        SceneObject& copy = host.GetScene().Instantiate(*first);
        EXPECT_EQ(copy.GetComponent<Marker>()->value, 7);
        // The template is inactive in the hierarchy, yet a copy made outside the template root is
        // active.
        EXPECT_TRUE(copy.ActiveInHierarchy());
    }
    Host next;
    SceneObject* second = Prefabs::Load(next.GetScene(), "Prefabs/Windows/HomeView");
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(builds, 2); // a new scene builds its own
}

TEST(Prefabs, UnknownPathsGiveNoneAndPathsTakeOneBuilder) {
    Host host;
    EXPECT_EQ(Prefabs::Load("Prefabs/Windows/Missing"), nullptr);
    Prefabs::Register("Prefabs/Game/Coin", [](SceneObject&) {});
    EXPECT_TRUE(Prefabs::IsRegistered("Prefabs/Game/Coin"));
    // A second builder for a taken path is refused instead of replacing the first.
    EXPECT_THROW(Prefabs::Register("Prefabs/Game/Coin", [](SceneObject&) {}), ArgumentError);
    EXPECT_THROW(Prefabs::Register("Prefabs/Game/Null", nullptr), ArgumentNullError);
}

TEST(Prefabs, AFailingBuilderLeavesNothingAndTriesAgainNextTime) {
    Host host;
    bool fail = true;
    Prefabs::Register("Prefabs/Others/Flaky", [&](SceneObject& root) {
        // Creates a child before throwing, so there is a half-built template to clean up.
        root.GetScene().CreateObject("Part", &root.GetTransform());
        if (fail) {
            throw std::runtime_error("broken template");
        }
    });
    EXPECT_THROW(Prefabs::Load("Prefabs/Others/Flaky"), std::runtime_error);
    host.Step(1);
    EXPECT_TRUE(host.GetScene().TemplateRoot().Children().empty());
    // The registered builder holds this flag by reference, so the next Load runs the same builder
    // again and it succeeds.
    fail = false;
    EXPECT_NE(Prefabs::Load("Prefabs/Others/Flaky"), nullptr);
}

} // namespace
} // namespace engine
