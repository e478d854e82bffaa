/*
 * Exercises the object pool through a test component that counts its reset and recycle calls. The
 * fixture places a prefab under the scene's template root and makes it the pool's template; GetOne
 * then hands out an idle object or a new clone, and ReturnOne takes it back. Count() tells how
 * many objects the pool has on record, made or adopted, and IdleCount() how many of them wait for
 * reuse. Idle objects leave in the order they came in, which the longer tests check while the pool
 * grows.
 */
#include "kit/ObjectPool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <string>
#include <vector>

namespace game {
namespace {

// The hooks note whether the object was active when they ran. GetOne activates the object before
// the reset hook, and ReturnOne switches it off after the recycle hook, so both flags must read
// true.
class Pooled : public engine::Cloneable<Pooled>, public PoolableObject {
public:
    void OnObjectReset() override {
        ++resets;
        activeWhenReset = GetSceneObject().ActiveSelf();
    }
    void OnObjectRecycle() override {
        ++recycles;
        activeWhenRecycled = GetSceneObject().ActiveSelf();
    }
    int resets = 0;
    int recycles = 0;
    bool activeWhenReset = false;
    bool activeWhenRecycled = false;
};

class PooledPool : public ObjectPool<Pooled> {};

class ObjectPoolTest : public testing::Test {
protected:
    // The members declared further down are initialized before this body runs, so scene and pool
    // can be used here.
    ObjectPoolTest() {
        engine::SceneObject& prefab = scene.CreateObject("Pooled", &scene.TemplateRoot());
        prefab.AddComponent<Pooled>();
        pool._Template = prefab;
    }

    // The order of these three matters: scene refers into host, and pool is created in scene.
    engine::Host host;
    engine::Scene& scene = host.GetScene();
    PooledPool& pool = scene.CreateObject("pool").AddComponent<PooledPool>();
};

TEST_F(ObjectPoolTest, ReusesAReturnedObjectWithoutCloning) {
    engine::SceneObject& first = pool.GetOne();
    Pooled& pooled = *first.GetComponent<Pooled>();
    EXPECT_TRUE(first.ActiveSelf());
    EXPECT_EQ(pooled.resets, 1);
    EXPECT_TRUE(pooled.activeWhenReset);
    EXPECT_EQ(first.GetTransform().Parent(), &pool.GetTransform());

    pool.ReturnOne(first);
    EXPECT_FALSE(first.ActiveSelf());
    EXPECT_EQ(pooled.recycles, 1);
    EXPECT_TRUE(pooled.activeWhenRecycled);

    engine::SceneObject& again = pool.GetOne();
    EXPECT_EQ(&again, &first);
    EXPECT_EQ(pooled.resets, 2);
    // Still one object on record, so the second GetOne made no clone.
    EXPECT_EQ(pool.Count(), 1u);
}

TEST_F(ObjectPoolTest, IdleObjectsComeBackFirstInFirstOut) {
    engine::SceneObject& a = pool.GetOne();
    engine::SceneObject& b = pool.GetOne();
    // Once by id and once by reference: both forms feed the same idle list.
    pool.ReturnOne(a.InstanceId());
    pool.ReturnOne(b);
    EXPECT_EQ(&pool.GetOne(), &a);
    EXPECT_EQ(&pool.GetOne(), &b);
}

TEST_F(ObjectPoolTest, FirstInFirstOutHoldsWhileThePoolGrowsAndItsIdleListWrapsAround) {
    // Takes out, gives back and adopts in a pattern that grows the pool while objects are idle and cycles
    // the idle list many times round, against a plain queue.
    std::deque<engine::SceneObject*> expected;
    std::vector<engine::SceneObject*> out;
    for (int step = 0; step < 400; ++step) {
        // Four steps of seven take, and past step 200 every third step does too, so more and more
        // objects are out. Steps 0 to 3 take four, step 4 returns out[4 % 4], the first, step 5
        // adopts a stranger, step 6 returns another, and step 7 must get the object returned in
        // step 4.
        const bool take = out.empty() || step % 7 < 4 || (step > 200 && step % 3 == 0);
        if (take) {
            engine::SceneObject& got = pool.GetOne();
            // With nothing idle the pool has to make a new object, so it cannot be one that is
            // still out.
            if (expected.empty()) {
                EXPECT_EQ(std::find(out.begin(), out.end(), &got), out.end());
            } else {
                ASSERT_EQ(&got, expected.front()) << "step " << step;
                expected.pop_front();
            }
            out.push_back(&got);
        } else if (step % 11 == 5) {
            // Adopting grows the pool while objects wait in it.
            engine::SceneObject& stranger = scene.CreateObject("stranger");
            stranger.AddComponent<Pooled>();
            pool.ReturnOrAdd(stranger);
            expected.push_back(&stranger);
        } else {
            // An empty out forces a take, so its size is not zero here and the modulo is defined.
            // The index moves with the step, so objects do not simply come back in the order they
            // left.
            engine::SceneObject* back = out[static_cast<std::size_t>(step) % out.size()];
            std::erase(out, back);
            pool.ReturnOne(*back);
            expected.push_back(back);
        }
        ASSERT_EQ(pool.IdleCount(), expected.size());
    }
    EXPECT_GT(pool.Count(), 20u);
}

TEST_F(ObjectPoolTest, AdoptingWhileTheIdleListHasWrappedKeepsItsOrder) {
    engine::SceneObject& a = pool.GetOne();
    engine::SceneObject& b = pool.GetOne();
    pool.ReturnOne(a);
    pool.ReturnOne(b);
    EXPECT_EQ(&pool.GetOne(), &a);
    pool.ReturnOne(a); // b, a: the idle list now starts past its first slot
    engine::SceneObject& stranger = scene.CreateObject("stranger");
    stranger.AddComponent<Pooled>();
    pool.ReturnOrAdd(stranger);
    // Adopting took the pool from two objects to three. If the idle list were carried over from
    // its first slot rather than from its head, a would come before b.
    EXPECT_EQ(&pool.GetOne(), &b);
    EXPECT_EQ(&pool.GetOne(), &a);
    EXPECT_EQ(&pool.GetOne(), &stranger);
}

TEST_F(ObjectPoolTest, ReturningTwiceChangesNothing) {
    engine::SceneObject& a = pool.GetOne();
    pool.ReturnOne(a);
    // The object is idle already, so the second return neither calls the recycle hook nor lists it
    // twice. A double entry would hand the same object to two owners.
    pool.ReturnOne(a);
    EXPECT_EQ(a.GetComponent<Pooled>()->recycles, 1);
    EXPECT_EQ(pool.IdleCount(), 1u);
}

TEST_F(ObjectPoolTest, ReturnAllSkipsInactiveObjectsUnlessForced) {
    engine::SceneObject& out = pool.GetOne();
    engine::SceneObject& hidden = pool.GetOne();
    hidden.SetActive(false); // its owner switched it off without returning it
    // Without force, an inactive object is left alone even though it is not idle, so only out goes
    // back.
    pool.ReturnAll(false);
    EXPECT_EQ(out.GetComponent<Pooled>()->recycles, 1);
    EXPECT_EQ(hidden.GetComponent<Pooled>()->recycles, 0);
    EXPECT_EQ(pool.IdleCount(), 1u);

    // Forced, hidden goes back as well. Being forced does not recycle out again, because what
    // counts for it is that it is idle.
    pool.ReturnAll(true);
    EXPECT_EQ(out.GetComponent<Pooled>()->recycles, 1) << "already idle";
    EXPECT_EQ(hidden.GetComponent<Pooled>()->recycles, 1);
    EXPECT_EQ(pool.IdleCount(), 2u);
}

TEST_F(ObjectPoolTest, ReturnOrAddAdoptsAStranger) {
    engine::SceneObject& stranger = scene.CreateObject("stranger");
    stranger.AddComponent<Pooled>();
    // ReturnOne accepts only objects the pool has on record, whether named by reference or by id.
    // ReturnOrAdd below takes the same stranger in.
    EXPECT_THROW(pool.ReturnOne(stranger), engine::ArgumentError);
    EXPECT_THROW(pool.ReturnOne(stranger.InstanceId()), engine::ArgumentError);

    pool.ReturnOrAdd(stranger);
    EXPECT_TRUE(pool.Contains(stranger));
    EXPECT_EQ(stranger.GetTransform().Parent(), &pool.GetTransform());
    // An adopted object is idle at once, so the next GetOne hands it out rather than cloning the
    // template.
    EXPECT_EQ(&pool.GetOne(), &stranger);
}

TEST_F(ObjectPoolTest, DefaultParentChoices) {
    engine::SceneObject& holder = scene.CreateObject("holder");
    pool.GetTransform().SetParent(&holder.GetTransform());
    pool._DefaultParent = PoolObjectDefaultParent::SelfParent;
    // Nothing is returned in this test, so each GetOne makes an object under the setting of the
    // moment: SelfParent means the parent of the pool itself, World means no parent.
    EXPECT_EQ(pool.GetOne().GetTransform().Parent(), &holder.GetTransform());
    pool._DefaultParent = PoolObjectDefaultParent::World;
    EXPECT_EQ(pool.GetOne().GetTransform().Parent(), nullptr);
    engine::SceneObject& explicitParent = scene.CreateObject("explicit");
    // _Parent wins over _DefaultParent, which still says World here.
    pool._Parent = explicitParent.GetTransform();
    EXPECT_EQ(pool.GetOne().GetTransform().Parent(), &explicitParent.GetTransform());
}

TEST_F(ObjectPoolTest, AnIdleObjectDestroyedElsewhereIsSkipped) {
    engine::SceneObject& a = pool.GetOne();
    pool.ReturnOne(a);
    // Read before the object is destroyed, since a must not be touched after the frame below.
    const std::int32_t id = a.InstanceId();
    scene.Destroy(a);
    host.Frame();
    engine::SceneObject& fresh = pool.GetOne();
    EXPECT_NE(fresh.InstanceId(), id);
    EXPECT_FALSE(pool.Contains(id));
}

TEST_F(ObjectPoolTest, DestroyAllDestroysEveryRecordedObject) {
    // A Ref reads as false once its object is gone, so it can still be checked afterwards where a
    // plain reference could not. One object is out and the other idle, and both have to go.
    engine::Ref<engine::SceneObject> a = pool.GetOne();
    engine::Ref<engine::SceneObject> b = pool.GetOne();
    pool.ReturnOne(*b);
    pool.DestroyAll();
    host.Frame();
    EXPECT_FALSE(a);
    EXPECT_FALSE(b);
    EXPECT_EQ(pool.Count(), 0u);
}

} // namespace
} // namespace game
