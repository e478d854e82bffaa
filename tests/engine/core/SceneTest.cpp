/*
 * Checks cloning of object trees, refs that turn empty when their target is destroyed, and
 * transforms whose world values are cached. Each test builds its own Host and works on that host's
 * scene, so no objects are shared between tests. The transform tests mostly read a world value,
 * change something above or on the transform, and read again, because a stale cache shows only
 * when it was filled before the change. Listeners and change stamps are checked along the same
 * path: a change gives notice once, and the next read arms the notice again.
 */
#include "engine/core/Errors.h"
#include "engine/core/Host.h"
#include "engine/core/MathUtil.h"
#include "engine/core/TransformListener.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

#include <cmath>
#include <limits>

namespace engine {
namespace {

// Compares component by component with an absolute tolerance of 1e-4, whatever the size of the
// values. An infinite component never matches, since infinity minus infinity is NaN.
MATCHER_P(Near, expected, "") {
    return glm::all(glm::epsilonEqual(arg, expected, 1e-4f));
}

// A component with one ref that the test points into the cloned tree, one that it points outside,
// and a plain value. Refs() returns a tuple of references to the members, not copies, so whoever
// receives it can repoint the refs in place; a ref left out of the tuple could not be reached that
// way.
class Holder : public Cloneable<Holder> {
public:
    Ref<SceneObject> partner;
    Ref<Transform> outside;
    int value = 0;
    auto Refs() { return std::tie(partner, outside); }
};

TEST(Scene, InstantiateClonesTheTreeAndPointsRefsIntoTheClone) {
    Host host;
    Scene& scene = host.GetScene();
    SceneObject& outside = scene.CreateObject("outside");
    // Placed under the template root, the original stays hidden from searches, so the last check
    // of the test can find no Holder but the clone's.
    SceneObject& original = scene.CreateObject("balloon", &scene.TemplateRoot());
    SceneObject& body = scene.CreateObject("body", &original.GetTransform());
    body.GetTransform().SetLocalPosition({0, 1, 0});
    Holder& holder = original.AddComponent<Holder>();
    holder.partner = body;
    holder.outside = outside.GetTransform();
    holder.value = 7;
    EXPECT_EQ(scene.FindObjectOfType<Holder>(true), nullptr) << "templates are never found";

    SceneObject& clone = scene.Instantiate(original, nullptr, false);
    Holder* cloned = clone.GetComponent<Holder>();
    ASSERT_NE(cloned, nullptr);
    EXPECT_NE(clone.InstanceId(), original.InstanceId());
    EXPECT_EQ(cloned->value, 7);
    ASSERT_TRUE(cloned->partner);
    // The partner's parent is the clone, which proves that the ref now leads to the cloned body
    // and not to the original one.
    EXPECT_EQ(cloned->partner->GetTransform().Parent(), &clone.GetTransform());
    // The target lies outside the cloned tree and has no copy, so the ref keeps pointing at it.
    EXPECT_EQ(cloned->outside.Get(), &outside.GetTransform());
    EXPECT_TRUE(clone.ActiveInHierarchy());
    EXPECT_EQ(scene.FindObjectOfType<Holder>(), cloned);
}

TEST(Scene, InstantiateUnderAParentKeepsLocalOrWorldPlacement) {
    Host host;
    Scene& scene = host.GetScene();
    SceneObject& parent = scene.CreateObject("parent");
    parent.GetTransform().SetPosition({10, 0, 0});
    SceneObject& original = scene.CreateObject("o");
    original.GetTransform().SetPosition({1, 2, 3});

    // With false the local position (1, 2, 3) is kept under the parent at x = 10, which gives a
    // world x of 11; with true, below, the world position is kept instead.
    SceneObject& local = scene.Instantiate(original, &parent.GetTransform(), false);
    EXPECT_THAT(local.GetTransform().Position(), Near(glm::vec3(11, 2, 3)));
    SceneObject& world = scene.Instantiate(original, &parent.GetTransform(), true);
    EXPECT_THAT(world.GetTransform().Position(), Near(glm::vec3(1, 2, 3)));
}

TEST(Scene, AClonePlacedAtAPointWakesThere) {
    struct WhereAwake : Cloneable<WhereAwake> {
        // Starts at -1 so that an Awake that did not run cannot pass for one that saw the right
        // place.
        glm::vec3 seen{-1.0f};
        void Awake() override { seen = GetTransform().Position(); }
    };
    Host host;
    Scene& scene = host.GetScene();
    SceneObject& parent = scene.CreateObject("parent");
    parent.GetTransform().SetPosition({10, 0, 0});
    SceneObject& original = scene.CreateObject("o", &scene.TemplateRoot());
    original.AddComponent<WhereAwake>();

    // The point is in world space although a parent is given: x = 1 under a parent at x = 10
    // becomes a local x of -9. The placement has to come before Awake, or the component would
    // record another position.
    SceneObject& clone =
        scene.Instantiate(original, {1, 2, 3}, glm::quat(1, 0, 0, 0), &parent.GetTransform());
    EXPECT_THAT(clone.GetComponent<WhereAwake>()->seen, Near(glm::vec3(1, 2, 3)));
    EXPECT_THAT(clone.GetTransform().LocalPosition(), Near(glm::vec3(-9, 2, 3)));
}

TEST(Scene, ComponentWithoutCloneSupportSaysSo) {
    Host host;
    // Derives from Component directly, without Cloneable: it can be added to an object, but
    // cloning that object must throw instead of dropping the component silently.
    struct Plain : Component {};
    SceneObject& original = host.GetScene().CreateObject("o");
    original.AddComponent<Plain>();
    EXPECT_THROW(host.GetScene().Instantiate(original), NotSupportedError);
}

TEST(Ref, ReadsEmptyAfterDestroyAndCopiesStayValid) {
    Host host;
    Scene& scene = host.GetScene();
    SceneObject& object = scene.CreateObject("o");
    Ref<SceneObject> a = object;
    Ref<SceneObject> b = a;
    // Refers to the transform, not the object, and must turn empty as well, since destroying the
    // object takes its transform along.
    Ref<Transform> t = object.GetTransform();
    scene.Destroy(object);
    // The refs are read after a full frame; other tests call FlushDestroys to carry out pending
    // destroys.
    host.Frame();
    EXPECT_FALSE(a);
    EXPECT_FALSE(b);
    EXPECT_FALSE(t);
    Ref<SceneObject> c = b;
    EXPECT_EQ(c.Get(), nullptr);
}

TEST(Transform, EulerAnglesApplyZThenXThenY) {
    Host host;
    Transform& t = host.GetScene().CreateObject("t").GetTransform();
    t.SetEulerAngles({0, 90, 0});
    EXPECT_THAT(t.Forward(), Near(glm::vec3(1, 0, 0)));
    t.SetEulerAngles({90, 0, 0});
    EXPECT_THAT(t.Forward(), Near(glm::vec3(0, -1, 0)));
    // z first, then x, then y: the combined rotation equals the product in that order.
    const glm::vec3 angles(30, 45, 60);
    t.SetEulerAngles(angles);
    // A quaternion product applies its rightmost factor first, so z stands last here.
    const glm::quat expected = glm::angleAxis(glm::radians(45.0f), glm::vec3(0, 1, 0)) *
                               glm::angleAxis(glm::radians(30.0f), glm::vec3(1, 0, 0)) *
                               glm::angleAxis(glm::radians(60.0f), glm::vec3(0, 0, 1));
    // A quaternion and its negative are the same rotation, so the sign of the dot product is
    // dropped.
    EXPECT_NEAR(std::abs(glm::dot(t.Rotation(), expected)), 1.0f, 1e-5f);
    EXPECT_THAT(t.EulerAngles(), Near(angles));
}

TEST(Transform, PointsVectorsAndDirectionsThroughTheHierarchy) {
    Host host;
    Scene& scene = host.GetScene();
    Transform& parent = scene.CreateObject("p").GetTransform();
    parent.SetPosition({1, 0, 0});
    parent.SetEulerAngles({0, 90, 0});
    parent.SetLocalScale({2, 2, 2});
    Transform& child = scene.CreateObject("c", &parent).GetTransform();
    child.SetLocalPosition({0, 0, 1});

    // The child's (0, 0, 1) is scaled to (0, 0, 2), turned by 90 degrees about y to (2, 0, 0) and
    // moved by the parent's position to (3, 0, 0). TransformVector leaves out the move,
    // TransformDirection the scale too, and InverseTransformPoint undoes all three steps in
    // reverse.
    EXPECT_THAT(child.Position(), Near(glm::vec3(3, 0, 0)));
    EXPECT_THAT(parent.TransformVector({0, 0, 1}), Near(glm::vec3(2, 0, 0)));
    EXPECT_THAT(parent.TransformDirection({0, 0, 1}), Near(glm::vec3(1, 0, 0)));
    EXPECT_THAT(parent.InverseTransformPoint({3, 0, 0}), Near(glm::vec3(0, 0, 1)));

    // Keeping the world placement moves the parent's scale of 2 into the child's own local scale.
    child.SetParent(nullptr, true);
    EXPECT_THAT(child.Position(), Near(glm::vec3(3, 0, 0)));
    EXPECT_THAT(child.LocalScale(), Near(glm::vec3(2, 2, 2)));
    // A transform as its own parent would make a loop in the hierarchy.
    EXPECT_THROW(parent.SetParent(&parent), InvalidOperationError);
}

TEST(Transform, LookAndRotateTowards) {
    const glm::quat look = LookRotation({1, 0, 1});
    EXPECT_THAT(look * glm::vec3(0, 0, 1), Near(glm::normalize(glm::vec3(1, 0, 1))));
    const glm::quat from(1, 0, 0, 0);
    const glm::quat to = EulerToQuat({0, 90, 0});
    // Angles are in degrees. A step of 30 goes part of the way to 90, while a step of 200 stops at
    // the target instead of turning past it.
    EXPECT_NEAR(AngleBetween(from, RotateTowards(from, to, 30.0f)), 30.0f, 1e-3f);
    EXPECT_NEAR(AngleBetween(RotateTowards(from, to, 200.0f), to), 0.0f, 1e-3f);
}

// Counts the world changes it hears of, and reads the world position back as a cache would.
struct MoveCounter : TransformListener {
    // Reads nothing from the transform, so a notice does not arm the next one; in the tests below
    // a later read does that.
    void OnTransformChanged(Transform& transform) override {
        ++heard;
        last = &transform;
    }
    int heard = 0;
    Transform* last = nullptr;
};

TEST(Transform, CachedWorldValuesFollowEveryChangeAbove) {
    Host host;
    Scene& scene = host.GetScene();
    Transform& root = scene.CreateObject("root").GetTransform();
    Transform& mid = scene.CreateObject("mid", &root).GetTransform();
    Transform& leaf = scene.CreateObject("leaf", &mid).GetTransform();
    mid.SetLocalPosition({0, 0, 1});
    leaf.SetLocalPosition({1, 0, 0});
    EXPECT_THAT(leaf.Position(), Near(glm::vec3(1, 0, 1)));

    // Each kind of change above the leaf, read at the leaf (which was read just before).
    root.SetPosition({10, 0, 0});
    EXPECT_THAT(leaf.Position(), Near(glm::vec3(11, 0, 1)));
    root.SetEulerAngles({0, 90, 0});
    // The leaf's offset (1, 0, 1) from the root turns into (1, 0, -1), added to the root's x of
    // 10.
    EXPECT_THAT(leaf.Position(), Near(glm::vec3(11, 0, -1)));
    EXPECT_THAT(leaf.Forward(), Near(glm::vec3(1, 0, 0)));
    mid.SetLocalScale({2, 2, 2});
    EXPECT_THAT(leaf.LossyScale(), Near(glm::vec3(2, 2, 2)));
    // Doubling the middle scale stretches the leaf's offset under it from (1, 0, 0) to (2, 0, 0),
    // so from the root it is (2, 0, 1), which turns into (1, 0, -2).
    EXPECT_THAT(leaf.Position(), Near(glm::vec3(11, 0, -2)));
    // Index 3 is the last column of glm's column-major matrix, which holds the translation.
    EXPECT_THAT(glm::vec3(leaf.LocalToWorldMatrix()[3]), Near(glm::vec3(11, 0, -2)));
    Transform& other = scene.CreateObject("other").GetTransform();
    other.SetPosition({0, 5, 0});
    // With the local placement kept, the root's turn and move no longer count: (2, 0, 1) plus the
    // new parent's (0, 5, 0).
    mid.SetParent(&other, false);
    EXPECT_THAT(leaf.Position(), Near(glm::vec3(2, 5, 1)));
    mid.SetParent(nullptr, true);
    EXPECT_THAT(leaf.Position(), Near(glm::vec3(2, 5, 1)));
    EXPECT_THAT(mid.Position(), Near(glm::vec3(0, 5, 1)));
}

TEST(Transform, StampsAndListenersSeeOnlyWhatMoved) {
    Host host;
    Scene& scene = host.GetScene();
    Transform& parent = scene.CreateObject("parent").GetTransform();
    Transform& child = scene.CreateObject("child", &parent).GetTransform();
    Transform& bystander = scene.CreateObject("bystander").GetTransform();
    MoveCounter listener;
    child.AddListener(listener);
    const std::uint64_t childStamp = child.ChangeStamp();
    const std::uint64_t bystanderStamp = bystander.ChangeStamp();

    parent.SetPosition({1, 2, 3});
    EXPECT_EQ(listener.heard, 1);
    EXPECT_EQ(listener.last, &child);
    parent.SetPosition({2, 2, 3}); // not read in between: one notice covers both moves
    EXPECT_EQ(listener.heard, 1);
    EXPECT_GT(child.ChangeStamp(), childStamp);
    EXPECT_EQ(bystander.ChangeStamp(), bystanderStamp);
    bystander.SetPosition({1, 1, 1});
    EXPECT_EQ(listener.heard, 1);

    const std::uint64_t readStamp = child.ChangeStamp(); // reading re-arms the listener
    child.SetLocalPosition({0, 1, 0});
    EXPECT_EQ(listener.heard, 2);
    EXPECT_GT(child.ChangeStamp(), readStamp);
    // Two reads with no change between them agree, so reading does not advance the stamp. They
    // also arm the listener again, so the silence after the removal below comes from the removal
    // itself.
    EXPECT_EQ(child.ChangeStamp(), child.ChangeStamp());

    child.RemoveListener(listener);
    parent.SetPosition({0, 0, 0});
    EXPECT_EQ(listener.heard, 2);
}

TEST(Transform, PlacesOfDestroyedTransformsAreReusedFreshAndLiveOnesNeverMove) {
    Host host;
    Scene& scene = host.GetScene();
    Transform& survivor = scene.CreateObject("survivor").GetTransform();
    survivor.SetPosition({1, 2, 3});
    // Held as references across all the creating and destroying below, which is valid only while
    // the survivor's cached values stay at the same address.
    const glm::mat4& matrix = survivor.LocalToWorldMatrix();
    const glm::vec3& position = survivor.Position();
    for (int i = 0; i < 8; ++i) {
        Transform& moved = scene.CreateObject("moved").GetTransform();
        moved.SetPosition({5, 5, 5});
        // The read fills the cache, so the place is given back holding a position of (5, 5, 5)
        // that a fresh transform must not show.
        EXPECT_THAT(moved.Position(), Near(glm::vec3(5, 5, 5)));
        scene.Destroy(moved.GetSceneObject());
    }
    scene.FlushDestroys();
    // Far more objects than the 8 destroyed, so both reused and new places are covered. The matrix
    // is compared exactly, as an untouched transform should give a true identity.
    for (int i = 0; i < 2000; ++i) {
        Transform& fresh = scene.CreateObject("fresh").GetTransform();
        ASSERT_THAT(fresh.Position(), Near(glm::vec3(0, 0, 0))) << "object " << i;
        ASSERT_EQ(fresh.LocalToWorldMatrix(), glm::mat4(1.0f)) << "object " << i;
    }
    EXPECT_EQ(&matrix, &survivor.LocalToWorldMatrix());
    EXPECT_THAT(glm::vec3(matrix[3]), Near(glm::vec3(1, 2, 3)));
    EXPECT_THAT(position, Near(glm::vec3(1, 2, 3)));
}

// Caches sit in per-block arrays found from each transform's address: transforms in many blocks, with
// parents in other blocks and places reused out of order, each read their own values.
TEST(Transform, EveryTransformOfManyBlocksReadsItsOwnWorldValues) {
    Host host;
    Scene& scene = host.GetScene();
    std::vector<Transform*> transforms;
    // Transforms 0 to 299 are roots and each later one hangs under the one 300 before it, so the
    // tree is two levels deep. The values depend only on i, so a transform made again under the
    // same index should read as before.
    const auto make = [&](int i) {
        Transform* parent = i >= 300 ? transforms[static_cast<std::size_t>(i - 300)] : nullptr;
        Transform& t = scene.CreateObject("t", parent).GetTransform();
        t.SetLocalPosition(glm::vec3(static_cast<float>(i), 0, 0));
        t.SetLocalScale(glm::vec3(1.0f + static_cast<float>(i % 7)));
        return &t;
    };
    for (int i = 0; i < 600; ++i) {
        transforms.push_back(make(i));
    }
    // These indices are all leaves, and their parents, 200 to 299, stay alive, so make can use
    // them again below.
    for (int i = 599; i >= 500; i -= 3) { // leaves first, freeing places in many blocks
        scene.Destroy(transforms[static_cast<std::size_t>(i)]->GetSceneObject());
    }
    scene.FlushDestroys();
    for (int i = 599; i >= 500; i -= 3) {
        transforms[static_cast<std::size_t>(i)] = make(i);
    }
    for (int i = 0; i < 600; ++i) {
        const Transform& t = *transforms[static_cast<std::size_t>(i)];
        const float scale = 1.0f + static_cast<float>(i % 7);
        const Transform* parent = t.Parent();
        // The expected point is worked out through the parent, not read from the child's cache.
        // For i = 599 the parent is at 299 with a scale of 6, which gives 299 + 6 * 599 = 3893.
        // All values are whole numbers that a float holds exactly, so the small tolerance is
        // enough even at that size.
        const glm::vec3 expected = parent == nullptr ? glm::vec3(static_cast<float>(i), 0, 0)
                                                     : parent->TransformPoint(t.LocalPosition());
        ASSERT_THAT(t.Position(), Near(expected)) << "transform " << i;
        ASSERT_THAT(glm::vec3(t.LocalToWorldMatrix()[3]), Near(expected)) << "transform " << i;
        // Scales are uniform, so they simply multiply: 5 times 6 is 30 for i = 599.
        const float worldScale = parent == nullptr ? scale : scale * parent->LossyScale().x;
        ASSERT_THAT(t.LossyScale(), Near(glm::vec3(worldScale))) << "transform " << i;
    }
}

TEST(Transform, NonFiniteWorldValuesStillReadAndReportChanges) {
    Host host;
    Scene& scene = host.GetScene();
    Transform& parent = scene.CreateObject("parent").GetTransform();
    Transform& child = scene.CreateObject("child", &parent).GetTransform();
    MoveCounter listener;
    child.AddListener(listener);
    parent.SetPosition({std::numeric_limits<float>::infinity(), 0, 0});
    EXPECT_TRUE(std::isinf(child.Position().x));
    const std::uint64_t stamp = child.ChangeStamp();
    // Only the increase by one matters below, so the count so far is taken as it is.
    const int heard = listener.heard;
    parent.SetPosition({1, 0, 0});
    EXPECT_EQ(listener.heard, heard + 1);
    EXPECT_GT(child.ChangeStamp(), stamp);
    EXPECT_THAT(child.Position(), Near(glm::vec3(1, 0, 0)));
    EXPECT_THAT(glm::vec3(child.LocalToWorldMatrix()[3]), Near(glm::vec3(1, 0, 0)));
    // The listener is declared after the host and dies before it, so it is removed while both
    // still exist.
    child.RemoveListener(listener);
}

} // namespace
} // namespace engine
