/*
 * Flies picked coins and particle bursts on a stepped host clock and compares their positions,
 * arrival times and pool counts with values worked out by hand. In the coin tests a pick puts an
 * entry in the hero's particle data, the coin moves outward, then inward, and its arrival fires
 * the item callback and puts it back in the pool. The ring fixture drives the same two phases with
 * its own pool of plain particles and a burst aimed at a point or a transform. The clock, the
 * message bus and the pickables are reached through shared instances, so the tests count on
 * starting from a fresh state. Curve evaluation and the missing coin pool are checked apart from
 * both fixtures.
 */
#include "support/LogCapture.h"
#include "support/PickupRig.h"

#include "kit/BusMessages.h"
#include "kit/MessageBus.h"
#include "pickups/Collect3DParticlePool.h"

#include "engine/physics/Physics.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace game {
namespace {

using testsupport::PickupRig;

// Adds a record of arrivals to the rig, which supplies the hero, the coin pool, the host and the
// stepping helpers. Tests compare the record with the hero's and the pool's own state.
class PickupsTest : public testing::Test, public PickupRig {
protected:
    PickupsTest() {
        // Hooked up in the constructor, before a test can pick anything, so no arrival is missed.
        // Step number and time are taken inside the callback, at the moment of arrival rather than
        // after the frame has ended.
        hero->OnItemAdded([this] {
            ++collected;
            collectSteps.push_back(engine::Time::FixedStepCount());
            collectTimes.push_back(engine::Time::FixedTime());
        });
    }

    bool Idle(const engine::SceneObject& coin) const { return !coin.ActiveSelf() && coins->IdleCount() >= 1; }

    int collected = 0;
    // Whole step numbers let a test state "exactly one step later" without comparing
    // floating-point times.
    std::vector<std::int64_t> collectSteps;
    std::vector<double> collectTimes;
};

TEST_F(PickupsTest, APickedCoinIsThrownOutThenPulledInAndReturnsToThePool) {
    engine::SceneObject& coin = DropCoin({2.0f, 0.0f, 0.0f});
    Coin& pickable = *coin.GetComponent<Coin>();
    engine::TrailRenderer& trail = *coin.GetComponent<engine::TrailRenderer>();
    ASSERT_TRUE(coin.GetComponent<engine::BoxCollider>()->Enabled());
    ASSERT_TRUE(pickable._StaticVisuals.at(0)->GetSceneObject().ActiveSelf());
    ASSERT_NE(pickable._TrailEffect.Get(), nullptr) << "the clone's trail, not the template's";
    EXPECT_EQ(pickable._TrailEffect.Get(), &trail);

    // Picking switches off the collider, which takes the coin out of further overlap searches,
    // hides the static visual and starts the trail.
    pickable.PickMe(*hero);
    EXPECT_FALSE(coin.GetComponent<engine::BoxCollider>()->Enabled());
    EXPECT_FALSE(pickable._StaticVisuals.at(0)->GetSceneObject().ActiveSelf());
    EXPECT_TRUE(trail.Emitting());
    EXPECT_TRUE(hero->IsPlaying());
    // This is not the length of the flight: the same coin arrives after about 3.6 s, because the
    // inward phase lasts until the hero is reached.
    EXPECT_FLOAT_EQ(hero->TotalTime(), 2.0f);

    // Away from the hero at 0.1 units per second, at a constant rate, for the 1 s of ejection.
    ASSERT_TRUE(StepUntil([&] { return hero->ParticlesData().begin()->second.IsAttraction; }, 2.0));
    // The phase can only end on a fixed step, so the tolerance is just above one step of 0.02 s.
    EXPECT_NEAR(engine::Time::FixedTime(), 1.0, 0.021);
    // 2.0 + 0.1 × 1 s = 2.1. One step more or less moves the coin 0.002, which the tolerance just
    // covers.
    EXPECT_NEAR(coin.GetTransform().Position().x, 2.1f, 0.0021f);
    EXPECT_FLOAT_EQ(coin.GetTransform().Position().y, 0.0f);

    // Then in: 0.5 units over the curve's first second (the integral of 3t² − 2t³), the rest at 1 per second.
    ASSERT_TRUE(StepUntil([&] { return collected > 0; }, 5.0));
    // The curve's first second covers 1 − 0.5 = 0.5 units, which leaves 1.6 of the 2.1 to be flown
    // at 1 unit per second. With 1 s of ejection the arrival is due at 1 + 1 + 1.6 = 3.6 s.
    EXPECT_NEAR(collectTimes.at(0), 1.0 + 1.0 + (2.1 - 0.5), 0.05);
    EXPECT_EQ(collected, 1);
    EXPECT_FALSE(hero->IsPlaying());
    EXPECT_FALSE(coin.ActiveSelf());
    EXPECT_EQ(coins->IdleCount(), 1u);
    EXPECT_FALSE(trail.Emitting());
    EXPECT_TRUE(trail.Points().empty());

    // The next drop reuses it, lying on the ground again.
    engine::SceneObject& again = DropCoin({1.0f, 0.0f, 1.0f});
    // The same address shows that the one idle coin was handed out instead of a new clone. The
    // lines below check that what the pick switched off is on again and that the lifetime count
    // has restarted.
    EXPECT_EQ(&again, &coin);
    EXPECT_TRUE(coin.GetComponent<engine::BoxCollider>()->Enabled());
    EXPECT_TRUE(pickable._StaticVisuals.at(0)->GetSceneObject().ActiveSelf());
    EXPECT_FLOAT_EQ(pickable.LifetimeDelta(), 0.0f);
}

// A drop thrown past the edge of the drop area lands as far inside it; one thrown farther than the whole
// area stops at the opposite edge.
TEST_F(PickupsTest, DropsLandInsideTheDropArea) {
    OCPickables& pickables = OCPickables::Instance();
    // With a half size of 8 the excess is mirrored at the edge: 9 is 1 too far and lands at 8 − 1
    // = 7, and −8.5 lands at −7.5. Mirroring 30 would give −14, outside the other edge, so it is
    // held at −8. Each horizontal axis is handled by itself and the height stays as thrown.
    const struct {
        glm::vec3 thrown;
        glm::vec3 lands;
    } cases[] = {{{3.0f, 0.7f, -2.0f}, {3.0f, 0.7f, -2.0f}},
                 {{9.0f, 0.7f, -2.0f}, {7.0f, 0.7f, -2.0f}},
                 {{-8.5f, 0.0f, 8.25f}, {-7.5f, 0.0f, 7.75f}},
                 {{30.0f, 0.0f, 0.0f}, {-8.0f, 0.0f, 0.0f}}};
    // This has to run before the half size is set, since it checks a drop with no area configured.
    EXPECT_EQ(pickables.Drop(Coin::Id, {30.0f, 0.0f, 0.0f})->GetTransform().Position(),
              glm::vec3(30.0f, 0.0f, 0.0f))
        << "no area: where it is thrown";
    pickables._DropHalfSize = 8.0f;
    for (const auto& c : cases) {
        engine::SceneObject* coin = pickables.Drop(Coin::Id, c.thrown);
        ASSERT_NE(coin, nullptr);
        EXPECT_EQ(coin->GetTransform().Position(), c.lands) << c.thrown.x << ", " << c.thrown.z;
    }
    EXPECT_EQ(pickables.Drop(102, {0.0f, 0.0f, 0.0f}), nullptr) << "only coins drop";
    // One drop without an area plus the four cases; the refused id 102 adds nothing.
    EXPECT_EQ(pickables.OutCoins().size(), 5u);
}

// The hero's pick-up search, as the hero runs it every frame: every pickable collider within reach is
// picked, and a coin publishes one `CollectResource`.
TEST_F(PickupsTest, ACoinWithinReachIsPickedOnceWithOneCollectResource) {
    std::vector<CollectResource> messages;
    MessageBus::Instance().Subscribe<CollectResource>(
        this, [&](const CollectResource& msg, const std::string&) { messages.push_back(msg); });
    engine::SceneObject& coin = DropCoin({1.5f, 0.0f, 0.0f});
    std::vector<engine::Collider*> found;
    const auto search = [&] {
        // The coin lies 1.5 from the hero and the radius is 2.5, so the first search already finds
        // it. The layer mask limits the result to pickables, which is why the component can be
        // dereferenced below without a test.
        engine::Physics::OverlapSphere(hero->GetTransform().Position(), 2.5f, found,
                                       engine::LayerBit(PickableLayer));
        for (engine::Collider* collider : found) {
            Pickable& pickable = *collider->GetComponent<Pickable>();
            // The pick disables the collider, so the next frame's search no longer returns this
            // coin. The single message depends on that, because the loop publishes for each coin
            // it finds.
            pickable.PickMe(*hero);
            if (pickable.PickableId() == Coin::Id) {
                MessageBus::Instance().Publish(CollectResource{Coin::Id, 1, {}});
            }
        }
    };
    // The search runs before the step, as often as there are frames. At 45 frames per second 200
    // frames are about 4.4 s, enough for a flight of about 3.1 s from this distance.
    for (int frame = 0; frame < 200 && collected == 0; ++frame) {
        search();
        host.Step(1);
    }
    EXPECT_EQ(collected, 1);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].ResourceId, 101);
    EXPECT_EQ(messages[0].Delta, 1);
    EXPECT_FALSE(coin.ActiveSelf());
}

// Calls the pick directly, past the disabled collider that would hide a flying coin from the
// search. The flight's entry is keyed by the coin's instance id, so a second pick must neither add
// an entry nor restart the ejection time.
TEST_F(PickupsTest, ACoinPickedTwiceFliesOnce) {
    engine::SceneObject& coin = DropCoin({2.0f, 0.0f, 0.0f});
    coin.GetComponent<Coin>()->PickMe(*hero);
    host.Step(10);
    const glm::vec3 before = coin.GetTransform().Position();
    const float ejected = hero->ParticlesData().at(coin.InstanceId()).EjectionLT;
    coin.GetComponent<Coin>()->PickMe(*hero);
    EXPECT_EQ(hero->ParticlesData().size(), 1u);
    EXPECT_FLOAT_EQ(hero->ParticlesData().at(coin.InstanceId()).EjectionLT, ejected) << "the flight goes on";
    EXPECT_EQ(coin.GetTransform().Position(), before);
    ASSERT_TRUE(StepUntil([&] { return collected > 0; }, 6.0));
    // Keeps running after the arrival so that a second, late collection would show up in the
    // count.
    host.Step(100);
    EXPECT_EQ(collected, 1);
}

// The coins start at equal distances on opposite sides and are picked at the same moment, so both
// come within reach in the same step. The hero takes in one per fixed step, which puts the second
// exactly one step later.
TEST_F(PickupsTest, TwoCoinsArrivingInOneStepAreCollectedInTwoSteps) {
    DropCoin({2.0f, 0.0f, 0.0f}).GetComponent<Coin>()->PickMe(*hero);
    DropCoin({-2.0f, 0.0f, 0.0f}).GetComponent<Coin>()->PickMe(*hero);
    ASSERT_TRUE(StepUntil([&] { return collected == 2; }, 6.0));
    ASSERT_EQ(collectSteps.size(), 2u);
    EXPECT_EQ(collectSteps[1], collectSteps[0] + 1);
    EXPECT_EQ(coins->IdleCount(), 2u);
}

TEST_F(PickupsTest, AnUnpickedCoinReturnsToThePoolAfterItsLifetime) {
    engine::SceneObject& coin = DropCoin({3.0f, 0.0f, 0.0f});
    ASSERT_FLOAT_EQ(coin.GetComponent<Coin>()->_Lifetime, 15.0f);
    // The condition is never true, so this simply lets 14.9 s pass; the result is of no interest.
    StepUntil([] { return false; }, 14.9);
    EXPECT_TRUE(coin.ActiveSelf());
    ASSERT_TRUE(StepUntil([&] { return !coin.ActiveSelf(); }, 0.2));
    // The return may come up to one frame of 1/45 s off the 15 s mark, and the small extra term
    // absorbs rounding.
    EXPECT_NEAR(engine::Time::TimeSinceStart(), 15.0, 1.0 / 45.0 + 1e-6);
    EXPECT_EQ(coins->IdleCount(), 1u);
    EXPECT_EQ(collected, 0);
}

// A coin whose lifetime ends in flight goes back at that moment; it never arrives, and when the pool
// hands it out again it lies still instead of flying on.
TEST_F(PickupsTest, ALifetimeEndingInFlightEndsTheFlight) {
    engine::SceneObject& coin = DropCoin({2.0f, 0.0f, 0.0f});
    // 1.5 s lies after the 1 s ejection and well before the arrival at about 3.6 s, so the
    // lifetime runs out during the inward phase.
    coin.GetComponent<Coin>()->_Lifetime = 1.5f;
    coin.GetComponent<Coin>()->PickMe(*hero);
    ASSERT_TRUE(StepUntil([&] { return !coin.ActiveSelf(); }, 2.0));
    EXPECT_FALSE(hero->IsPlaying());

    engine::SceneObject& again = DropCoin({3.0f, 0.0f, 0.0f});
    // The rest of the test means something only if this is the very coin whose flight was cut
    // short; a new clone would lie still anyway.
    ASSERT_EQ(&again, &coin);
    host.Step(100);
    EXPECT_EQ(collected, 0);
    EXPECT_EQ(again.GetTransform().Position(), glm::vec3(3.0f, 0.0f, 0.0f));
}

// Pickups are not among what the pause freezes: a flight under way still arrives while the game is paused.
TEST_F(PickupsTest, FlightsGoOnThroughAPause) {
    // From a distance of 1 the flight takes about 1 + 1 + 0.6 = 2.6 s, so the 5 s limit leaves
    // room to spare.
    DropCoin({1.0f, 0.0f, 0.0f}).GetComponent<Coin>()->PickMe(*hero);
    MessageBus::Instance().Publish(GamePause{});
    EXPECT_TRUE(StepUntil([&] { return collected == 1; }, 5.0));
}

TEST_F(PickupsTest, ClearReturnsFlyingCoinsWithoutTheCollectEvent) {
    engine::SceneObject& coin = DropCoin({2.0f, 0.0f, 0.0f});
    coin.GetComponent<Coin>()->PickMe(*hero);
    host.Step(5);
    hero->Clear();
    EXPECT_FALSE(hero->IsPlaying());
    EXPECT_FALSE(coin.ActiveSelf());
    EXPECT_EQ(coins->IdleCount(), 1u);
    // 200 frames, about 4.4 s, go past the 3.6 s at which the coin would have arrived without the
    // clear.
    host.Step(200);
    EXPECT_EQ(collected, 0);
}

TEST_F(PickupsTest, OCPickablesPoolsCoinsOnly) {
    OCPickables& pickables = OCPickables::Instance();
    EXPECT_EQ(pickables.OPCoin(), coins);
    // Called without an id the pickables hand out nothing, and the ring at the end of this test
    // runs into just that. Only the coin id 101 leads to a pool.
    EXPECT_EQ(pickables.GetParticle(), nullptr);
    EXPECT_EQ(pickables.GetParticle(102), nullptr);
    engine::SceneObject& coin = *pickables.GetParticle(101);
    EXPECT_TRUE(coin.ActiveSelf());

    // The id is changed after the coin has left the pool: the return goes by the id the object
    // carries now, not by where it came from.
    coin.GetComponent<Coin>()->_PickableId = 102;
    pickables.ReturnParticle(coin);
    EXPECT_TRUE(coin.ActiveSelf()) << "not a coin: it stays out of any pool";
    EXPECT_EQ(coins->IdleCount(), 0u);

    // A ring needs particles from the pool; this one makes none, so nothing flies.
    testsupport::LogCapture log;
    hero->_EjectionMode = Collect3DEjectionMode::Circle;
    hero->Play();
    EXPECT_FALSE(hero->IsPlaying());
    EXPECT_TRUE(log.Contains("hands out no particles"));
}

// Ring and cone modes with a pool of plain particles, flying to a fixed point.
class Collect3DRingTest : public testing::Test {
protected:
    // Builds a template particle, a pool that clones it and a burst object that draws from the
    // pool. The burst stands at (1, 0, 1), away from the origin, so a start position that ignored
    // its transform would be noticed.
    Collect3DRingTest() {
        engine::Scene& scene = host.GetScene();
        engine::SceneObject& particle = scene.CreateObject("Spark", &scene.TemplateRoot());
        particle.AddComponent<Collect3DAnimParticle>();
        engine::SceneObject& poolObject = scene.CreateObject("Sparks");
        pool = &poolObject.AddComponent<Collect3DParticlePool>();
        pool->_Template = particle;
        engine::SceneObject& animObject = scene.CreateObject("Burst");
        animObject.GetTransform().SetPosition({1.0f, 0.0f, 1.0f});
        anim = &animObject.AddComponent<Collect3DAnim>();
        anim->_ParticlePool = poolObject;
        anim->_AttractionMode = Collect3DAttractionMode::Fixed;
        anim->_AttractionSpeed = 4.0f;
        anim->OnItemAdded([this] { ++collected; });
    }

    // Gives the angles in the iteration order of the particle data, without sorting. The callers
    // compare with ascending lists, so they also rely on that order matching the order of launch.
    std::vector<float> Angles() const {
        std::vector<float> angles;
        for (const auto& [id, data] : anim->ParticlesData()) {
            angles.push_back(data.AngleOffset);
        }
        return angles;
    }

    engine::Host host;
    Collect3DParticlePool* pool = nullptr;
    Collect3DAnim* anim = nullptr;
    int collected = 0;
};

TEST_F(Collect3DRingTest, ARingOfThreeFliesToTheEndPointAndBackToThePool) {
    const glm::vec3 end{-3.0f, 0.0f, 2.0f};
    anim->PlayAt(end, 3);
    EXPECT_EQ(anim->_EjectionBulkNum, 3);
    // The circle is shared out evenly: 360 / 3 = 120 degrees between neighbours, starting at 0.
    EXPECT_EQ(Angles(), (std::vector<float>{0.0f, 120.0f, 240.0f}));
    for (const auto& [id, data] : anim->ParticlesData()) {
        const float radians = glm::radians(data.AngleOffset);
        // Angle 0 points along +Z and the angle turns toward +X, so 120 degrees gives about (0.87,
        // 0, −0.5).
        EXPECT_NEAR(data.SpeedVector.x, std::sin(radians), 1e-5f);
        EXPECT_NEAR(data.SpeedVector.z, std::cos(radians), 1e-5f);
        EXPECT_FLOAT_EQ(data.SpeedVector.y, 0.0f);
        EXPECT_EQ(pool->GetByID(id)->GetTransform().Position(), glm::vec3(1.0f, 0.0f, 1.0f));
    }
    // The cap of ten seconds at 45 frames per second makes a particle that never arrives fail the
    // check below instead of hanging the test.
    for (int frame = 0; frame < 45 * 10 && collected < 3; ++frame) {
        host.Step(1);
    }
    EXPECT_EQ(collected, 3);
    EXPECT_EQ(pool->IdleCount(), 3u);
    EXPECT_FALSE(anim->IsPlaying());

    anim->PlayAt(end, 0);
    EXPECT_EQ(Angles().size(), 3u) << "0 keeps the bulk number";
}

TEST_F(Collect3DRingTest, AConeLeansAlongTheUpAxisAndFliesToATransform) {
    engine::SceneObject& target = host.GetScene().CreateObject("Target");
    target.GetTransform().SetPosition({0.0f, 2.0f, -4.0f});
    anim->_EjectionMode = Collect3DEjectionMode::Cone;
    anim->_AttractionMode = Collect3DAttractionMode::Transform;
    anim->_ConeHeight = 0.5f;
    anim->PlayAt(target.GetTransform(), 4);
    EXPECT_EQ(Angles(), (std::vector<float>{0.0f, 90.0f, 180.0f, 270.0f}));
    for (const auto& [id, data] : anim->ParticlesData()) {
        // The cone height goes straight into the upward part of the direction, the same for each
        // particle, while the angles are spread as in the ring.
        EXPECT_FLOAT_EQ(data.SpeedVector.y, 0.5f);
    }
    for (int frame = 0; frame < 45 * 10 && collected < 4; ++frame) {
        // The target drifts about 0.45 units per second, far below the attraction speed of 4, so
        // the particles can catch up with it.
        target.GetTransform().SetPosition(target.GetTransform().Position() + glm::vec3(0.01f, 0.0f, 0.0f));
        host.Step(1);
    }
    EXPECT_EQ(collected, 4) << "the moving target is reached";
}

TEST_F(Collect3DRingTest, TheOutwardThrowLastsTheEjectionTimeWhateverTheAttractionTime) {
    struct Case {
        float ejection;
        float attraction;
    };
    // The two times are unequal and then swapped, so using one in place of the other would fail in
    // both cases.
    const Case cases[] = {{0.5f, 2.0f}, {2.0f, 0.5f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.ejection << " s out, " << c.attraction << " s in");
        anim->_EjectionTime = c.ejection;
        anim->_AttractionTime = c.attraction;
        anim->PlayAt(glm::vec3(-3.0f, 0.0f, 2.0f), 1);
        ASSERT_EQ(anim->ParticlesData().size(), 1u);
        // The clock runs on from case to case, so the phase is measured from the start of its own
        // flight.
        const double start = engine::Time::FixedTime();
        while (!anim->ParticlesData().begin()->second.IsAttraction &&
               engine::Time::FixedTime() < start + 5.0) {
            host.Step(1);
        }
        EXPECT_NEAR(engine::Time::FixedTime() - start, c.ejection, 0.05);
        // Lets the flight finish before the next case starts; otherwise the particle data would
        // hold two entries and its first one might be the old particle.
        for (int frame = 0; frame < 45 * 10 && anim->IsPlaying(); ++frame) {
            host.Step(1);
        }
        ASSERT_FALSE(anim->IsPlaying());
    }
}

TEST_F(Collect3DRingTest, FullDampingStopsTheEjectionAtItsEndButNotTheGravity) {
    anim->_EjectionDamping = 1.0f;
    anim->_EjectionSpeed = 1.0f;
    anim->_EjectionGravity = {0.0f, -0.5f, 0.0f};
    anim->_EjectionTime = 1.0f;
    anim->_AttractionSpeed = 0.0f; // hold them where the ejection left them
    anim->PlayAt(glm::vec3(0.0f), 1);
    // A single particle gets angle 0 and so flies along +Z, which is why the forward distance is
    // read from z alone. The id is kept to look up the data and the object later.
    const std::int32_t id = anim->ParticlesData().begin()->first;
    engine::SceneObject& spark = *pool->GetByID(id);
    while (!anim->ParticlesData().at(id).IsAttraction) {
        host.Step(1);
    }
    EXPECT_FLOAT_EQ(anim->ParticlesData().at(id).DampingProgress, 1.0f);
    // Steps of 0.02 s at (1 − k/50) of the speed: 0.49 units forward, nothing once the phase is through;
    // gravity for every step. (Fifty float steps of 0.02 fall a hair short of 1 s, so the phase may take 51.)
    const glm::vec3 moved = spark.GetTransform().Position() - glm::vec3(1.0f, 0.0f, 1.0f);
    // Recovers the number of steps from the time spent in ejection. Gravity acts here as a steady
    // drift, not an acceleration: 50 steps give −0.5 × 0.02 × 50 = −0.5, and 51 give −0.51.
    const int steps = static_cast<int>(std::lround(anim->ParticlesData().at(id).EjectionLT / 0.02f));
    EXPECT_GE(steps, 50);
    EXPECT_LE(steps, 51);
    // The factors 1 − k/50 for k = 1 to 50 add up to 24.5, and 24.5 × 0.02 = 0.49. A 51st step
    // adds nothing, as the factor is already 0.
    EXPECT_NEAR(moved.z, 0.49f, 1e-4f);
    EXPECT_NEAR(moved.y, -0.5f * 0.02f * static_cast<float>(steps), 1e-4f);
}

TEST_F(Collect3DRingTest, RandomRotationTurnsParticlesWithinTheirRate) {
    anim->_RandomRotation = true;
    anim->_RotationSpeed = 90.0f;
    anim->_AttractionSpeed = 0.0f;
    anim->PlayAt(glm::vec3(0.0f), 2);
    host.Step(45);
    for (const auto& [id, data] : anim->ParticlesData()) {
        const glm::quat turned = pool->GetByID(id)->GetTransform().LocalRotation();
        // For a unit quaternion w is the cosine of half the turn. The absolute value is taken
        // because q and −q are the same rotation, and the cap at 1 keeps a rounding error from
        // making acos return NaN.
        const float angle = glm::degrees(2.0f * std::acos(std::min(1.0f, std::abs(turned.w))));
        // The rate is an upper bound: after about 1 s a particle may have turned by up to 90
        // degrees, by a random amount but not by zero.
        EXPECT_LE(angle, 90.0f * engine::Time::FixedTime() + 0.1f);
        EXPECT_GT(angle, 0.0f);
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_GE(data.Rotation[axis], -180.0f);
            EXPECT_LE(data.Rotation[axis], 180.0f);
        }
    }
}

TEST(AttractionCurve, DefaultIsSmoothStepHeldOutsideItsKeys) {
    const AttractionCurve curve;
    for (float t : {0.0f, 0.25f, 0.5f, 0.8f, 1.0f}) {
        EXPECT_NEAR(curve.Evaluate(t), 3 * t * t - 2 * t * t * t, 1e-6f) << t;
    }
    EXPECT_EQ(curve.Evaluate(-1.0f), 0.0f);
    EXPECT_EQ(curve.Evaluate(7.0f), 1.0f);
    // Each key holds time, value, incoming and outgoing slope, joined by cubic Hermite pieces. At
    // 1.0, halfway through a piece 2 long, the slopes 1 and 2 count as 2 and 4: 4/2 + 2/8 − 4/8 =
    // 1.75. At 2.5 the outgoing slope 2 lifts the flat piece to 4 + 2/8 = 4.25.
    const AttractionCurve linear(
        {{0.0f, 0.0f, 1.0f, 1.0f}, {2.0f, 4.0f, 2.0f, 2.0f}, {3.0f, 4.0f, 0.0f, 0.0f}});
    EXPECT_NEAR(linear.Evaluate(1.0f), 1.75f, 1e-6f);
    EXPECT_NEAR(linear.Evaluate(2.5f), 4.25f, 1e-6f);
    // A curve without keys evaluates to 0 instead of reading a first key that does not exist.
    EXPECT_EQ(AttractionCurve(std::vector<AttractionCurve::Key>{}).Evaluate(0.5f), 0.0f);
}

} // namespace
} // namespace game

namespace game {
namespace {

// Uses a bare host instead of the rig, because the rig brings a coin pool along. The log capture
// has to exist before the call whose message it is to catch.
TEST(OCPickables, WithoutACoinPoolDropsNothingAndSaysSo) {
    engine::Host host;
    testsupport::LogCapture log;
    EXPECT_EQ(OCPickables::Instance().GetParticle(Coin::Id), nullptr);
    EXPECT_TRUE(log.Contains("no coin pool"));
}

} // namespace
} // namespace game
