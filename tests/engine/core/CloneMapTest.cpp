/*
 * Clones a template object and checks where the references in the copy point. A component names
 * its references in Refs(); after Instantiate, a listed one that pointed inside the template must
 * point at the matching object in the clone, while outside targets and nulls stay as they were.
 * The fixture builds the template under TemplateRoot() and finds the clone's parts by path, so
 * results are compared by address.
 */
#include "engine/core/Host.h"

#include <gtest/gtest.h>

#include <array>
#include <string_view>
#include <vector>

namespace engine {
namespace {

// Stands for something a component points at: another component in or outside the template.
class Part : public Cloneable<Part> {};

// A plain struct held by a component, with its own list. `index` is not a reference, so it stays
// out of Refs() but must still arrive in the clone.
struct Slot {
    Ref<Part> part;
    int index = 0;
    auto Refs() { return std::tie(part); }
};

// Not Cloneable itself, as an abstract base of cloneable kinds would be; with a hook for what its list
// cannot say.
class PlainBase : public Component {
public:
    Ref<Part> baseRef;
    Ref<Part> dropped;
    auto Refs() { return std::tie(baseRef); }
    void RemapRefs(const CloneMap& map) override {
        // `dropped` is not in Refs(), so the list does not cover it; this hook clears it in the
        // clone after the base has done its part.
        Component::RemapRefs(map);
        dropped.Reset();
    }
};

class Lister : public Cloneable<Lister, PlainBase> {
public:
    Ref<Part> single;
    Ref<SceneObject> object;
    Ref<Transform> transform;
    std::vector<Ref<Part>> list;
    std::array<Ref<Part>, 2> fixed;
    Slot slot;
    std::vector<Slot> slots;
    // This hides the Refs() of PlainBase and does not repeat `baseRef`, which therefore has to be
    // remapped through the base's own list.
    auto Refs() { return std::tie(single, object, transform, list, fixed, slot, slots); }
};

// Lists nothing itself: what its Cloneable base lists still gets remapped.
class Sublister : public Cloneable<Sublister, Lister> {};

class CloneRefs : public ::testing::Test {
protected:
    Part& AddPart(const char* name, Transform* parent) {
        return scene.CreateObject(name, parent).AddComponent<Part>();
    }
    // The part at `path` under the clone's root.
    static Part* In(const SceneObject& clone, std::string_view path) {
        // Paths are relative to the clone's root, such as "a/b" for b, which sits under a. A
        // missing object gives null.
        const Transform* found = clone.GetTransform().Find(path);
        return found != nullptr ? found->GetSceneObject().GetComponent<Part>() : nullptr;
    }

    // Members are initialised in the order declared: `scene` needs `host`, and the two objects
    // need `scene`.
    Host host;
    Scene& scene = host.GetScene();
    SceneObject& root = scene.CreateObject("root", &scene.TemplateRoot());
    Part& outside = scene.CreateObject("outside").AddComponent<Part>();
};

TEST_F(CloneRefs, EveryKindListedPointsIntoTheCloneAndOutsideTargetsStay) {
    Lister& lister = root.AddComponent<Lister>();
    Part& a = AddPart("a", &root.GetTransform());
    Part& b = AddPart("b", &a.GetTransform());
    Part& c = AddPart("c", &root.GetTransform());
    lister.baseRef = a;
    lister.dropped = b;
    lister.single = b;
    lister.object = c.GetSceneObject();
    lister.transform = b.GetTransform();
    // Inside, outside and null entries are mixed to show that remapping keeps the length and order
    // of the list.
    lister.list = {a, outside, nullptr, c};
    lister.fixed = {outside, b};
    lister.slot = {c, 1};
    lister.slots = {{a, 2}, {outside, 3}};

    SceneObject& clone = scene.Instantiate(root);
    const Lister& cloned = *clone.GetComponent<Lister>();
    Part* a2 = In(clone, "a");
    Part* b2 = In(clone, "a/b");
    Part* c2 = In(clone, "c");
    ASSERT_TRUE(a2 && b2 && c2);
    EXPECT_NE(a2, &a);

    EXPECT_EQ(cloned.baseRef.Get(), a2) << "a plain base's list";
    EXPECT_FALSE(cloned.dropped) << "a plain base's hook";
    EXPECT_EQ(cloned.single.Get(), b2);
    EXPECT_EQ(cloned.object.Get(), &c2->GetSceneObject());
    EXPECT_EQ(cloned.transform.Get(), &b2->GetTransform());
    EXPECT_EQ(cloned.list, (std::vector<Ref<Part>>{a2, outside, nullptr, c2}));
    EXPECT_EQ(cloned.fixed[0].Get(), &outside);
    EXPECT_EQ(cloned.fixed[1].Get(), b2);
    EXPECT_EQ(cloned.slot.part.Get(), c2);
    EXPECT_EQ(cloned.slot.index, 1);
    ASSERT_EQ(cloned.slots.size(), 2u);
    EXPECT_EQ(cloned.slots[0].part.Get(), a2);
    EXPECT_EQ(cloned.slots[1].part.Get(), &outside);
    EXPECT_EQ(lister.single.Get(), &b) << "the template keeps its own references";
}

TEST_F(CloneRefs, ADerivedKindRemapsWhatItsBasesList) {
    Sublister& lister = root.AddComponent<Sublister>();
    Part& a = AddPart("a", &root.GetTransform());
    lister.baseRef = a;
    lister.list = {a};

    SceneObject& clone = scene.Instantiate(root);
    const Sublister& cloned = *clone.GetComponent<Sublister>();
    Part* a2 = In(clone, "a");
    EXPECT_EQ(cloned.baseRef.Get(), a2);
    ASSERT_EQ(cloned.list.size(), 1u);
    EXPECT_EQ(cloned.list[0].Get(), a2);
}

} // namespace
} // namespace engine
