/*
 * Answers the overlap, sweep and ray queries of one physics world. Box overlaps, the start test of
 * a ray and `Touching` run Bullet's contact test, while capsule queries take candidates from the
 * broadphase and decide each one by exact distance. Both routes pass every object through
 * `QueryFilter`, which settles collider, layer and trigger questions before any shape is compared.
 * The other public queries sync transforms before reading native poses; `Touching` works on the
 * poses as they stand. `scratch`, `startOverlaps` and `candidates` are reused between calls, so a
 * query must be done with its list before another one fills it.
 */
#include "engine/physics/PhysicsQueries.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/PhysicsNative.h"
#include "engine/physics/PhysicsRegistry.h"
#include "engine/physics/ShapeDistance.h"

#include <algorithm>
#include <cmath>

#include <glm/mat3x3.hpp>

namespace engine {

namespace {

// Shapes closer than this count as touching, not overlapping; well below the smallest offsets game
// code probes with (a tenth of a millimetre).
constexpr btScalar kOverlapSlop = 1e-5f;
// A cast passes through what it starts inside only beyond this depth: a shape resting against a
// surface, or a hair into it after sliding along it, still hits that surface.
constexpr btScalar kCastStartDepth = 1e-3f;

// How far beyond a query shape the broadphase looks for candidates; the exact tests decide.
constexpr float kNearReach = 0.01f;

// The defaults let through every collider on every layer, triggers included. `exclude` and `skip`
// are borrowed pointers and must stay valid while the filter is in use.
struct QueryFilter {
    LayerMask mask = AllLayers;
    bool includeTriggers = true;
    const Collider* exclude = nullptr;
    // Sorted by address; these are never reported.
    const std::vector<Collider*>* skip = nullptr;

    // The cheap tests come first and the search through `skip` last. `ColliderOf` gives null for a
    // rigid body's own object, so bodies are never reported, only colliders.
    bool Accepts(const btCollisionObject* object) const {
        Collider* collider = ColliderOf(object);
        if (collider == nullptr || collider == exclude) {
            return false;
        }
        if (!includeTriggers && collider->IsTrigger()) {
            return false;
        }
        // With mask 5 (bits 0 and 2) a collider on layer 2 passes, since 5 & 4 is 4, and one on
        // layer 1 fails, since 5 & 2 is 0. A mask of 0 accepts nothing.
        if ((mask & LayerBit(collider->GetSceneObject().Layer())) == 0) {
            return false;
        }
        // The binary search needs `skip` sorted by plain pointer order; the id order `SortResults`
        // makes would let it miss entries.
        return skip == nullptr || !std::binary_search(skip->begin(), skip->end(), collider);
    }
};

// Collects the colliders whose shapes really overlap the query object (Bullet also reports near misses).
struct OverlapCollector : btCollisionWorld::ContactResultCallback {
    // The filter and the query object are kept by reference, so both must outlive the contact
    // test. A null `found` asks only whether there is an overlap at all.
    OverlapCollector(const QueryFilter& filter, const btCollisionObject& query, std::vector<Collider*>* found,
                     btScalar depth)
        : filter(filter), query(query), found(found), depth(depth) {}

    // A yes-or-no query turns down all further pairs after its first overlap, which spares their
    // shape tests.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        if (found == nullptr && any) {
            return false;
        }
        return filter.Accepts(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    }

    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* a, int, int,
                             const btCollisionObjectWrapper* b, int, int) override {
        // Bullet's distance is negative when shapes penetrate. At a depth of 0.00001, a distance
        // of -0.00002 counts as an overlap, while -0.000005 and any positive gap are dropped.
        if (point.getDistance() >= -depth) {
            return 0;
        }
        // The query object can arrive on either side of the pair, so the collider is whichever
        // side is not the query.
        const btCollisionObject* other =
            a->getCollisionObject() == &query ? b->getCollisionObject() : a->getCollisionObject();
        any = true;
        if (found != nullptr) {
            Collider* collider = ColliderOf(other);
            // One pair can yield several contact points in a row, and comparing with the last
            // entry keeps these from repeating the collider. It does not look further back than
            // that entry.
            if (found->empty() || found->back() != collider) {
                found->push_back(collider);
            }
        }
        return 0;
    }

    const QueryFilter& filter;
    const btCollisionObject& query;
    std::vector<Collider*>* found;
    btScalar depth;
    bool any = false;
};

// Colliders whose broadphase boxes meet the query box.
struct AabbCollector : btBroadphaseAabbCallback {
    AabbCollector(const QueryFilter& filter, std::vector<Collider*>& found) : filter(filter), found(found) {}

    // The stored boxes can be larger than the shapes and lag behind small moves, so what is
    // gathered here is a list of candidates, not of overlaps.
    bool process(const btBroadphaseProxy* proxy) override {
        auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (filter.Accepts(object)) {
            found.push_back(ColliderOf(object));
        }
        return true;
    }

    const QueryFilter& filter;
    std::vector<Collider*>& found;
};

// Bullet keeps the closest hit in its own base class; this adds only the filter, so rejected
// colliders cannot hide one behind them.
struct RayCollector : btCollisionWorld::ClosestRayResultCallback {
    RayCollector(const QueryFilter& filter, const btVector3& from, const btVector3& to)
        : ClosestRayResultCallback(from, to), filter(filter) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return filter.Accepts(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    }

    const QueryFilter& filter;
};

// Our shapes as cores for the exact distances; false for shapes we never build.
bool CoreOf(const btCollisionShape& shape, ShapeCore& out) {
    // Each shape becomes a core grown by a rounding radius. A y-axis capsule with half height 1
    // and radius 0.5 gives a segment with half (0, 1, 0) and rounding 0.5.
    switch (shape.getShapeType()) {
    case SPHERE_SHAPE_PROXYTYPE:
        out.kind = ShapeCore::Kind::Point;
        out.rounding = static_cast<const btSphereShape&>(shape).getRadius();
        return true;
    case CAPSULE_SHAPE_PROXYTYPE: {
        const auto& capsule = static_cast<const btCapsuleShape&>(shape);
        out.kind = ShapeCore::Kind::Segment;
        out.axis = capsule.getUpAxis();
        // Only the capsule's axis is written next, so the other two must be cleared first.
        out.half = glm::dvec3(0.0);
        out.half[out.axis] = capsule.getHalfHeight();
        out.rounding = capsule.getRadius();
        return true;
    }
    case BOX_SHAPE_PROXYTYPE: {
        const auto& box = static_cast<const btBoxShape&>(shape);
        // The half sizes must be the ones without margin, because the margin is added back as
        // rounding: a half size of 1 with a margin of 0.04 is a core of 0.96 plus 0.04. Taking the
        // full size here would count the margin twice.
        const btVector3 half = box.getHalfExtentsWithoutMargin();
        out.kind = ShapeCore::Kind::Box;
        out.half = glm::dvec3(half.x(), half.y(), half.z());
        // A box's margin rounds its edges.
        out.rounding = box.getMargin();
        return true;
    }
    default:
        return false;
    }
}

// How the capsule around p1-p2 stands against a collision object, exactly from its shape. Bullet's own
// distances come from an iterative search whose normals are off by about 1e-4 at touching contact;
// sliding along such a normal creeps into the surface.
bool SeparationFrom(const btCollisionObject& object, const glm::vec3& p1, const glm::vec3& p2, float radius,
                    Separation& out) {
    ShapeCore core;
    if (!CoreOf(*object.getCollisionShape(), core)) {
        return false;
    }
    const btTransform& pose = object.getWorldTransform();
    const btMatrix3x3& basis = pose.getBasis();
    glm::dmat3 turn(1.0);
    for (int column = 0; column < 3; ++column) {
        for (int row = 0; row < 3; ++row) {
            // Bullet's matrix is indexed by row first and glm's by column first. Using the same
            // index order on both sides would transpose the rotation, which turns the shape the
            // opposite way.
            turn[column][row] = basis[row][column];
        }
    }
    const btVector3& origin = pose.getOrigin();
    return shape_distance::CapsuleSeparation(core, turn, glm::dvec3(origin.x(), origin.y(), origin.z()), p1,
                                             p2, radius, out);
}

// Appends to `found` without clearing it, so callers clear it first. The result is the size of the
// list, or 0 or 1 when `found` is null.
int RunOverlap(btCollisionWorld& world, btCollisionObject& query, const QueryFilter& filter,
               std::vector<Collider*>* found, btScalar depth = kOverlapSlop) {
    OverlapCollector collector(filter, query, found, depth);
    world.contactTest(&query, collector);
    if (found == nullptr) {
        return collector.any ? 1 : 0;
    }
    return static_cast<int>(found->size());
}

} // namespace

PhysicsQueries::PhysicsQueries(const PhysicsWorld& owner, PhysicsNative& native, PhysicsRegistry& registry)
    : owner(owner), native(native), registry(registry) {
    scratch.reserve(64);
    startOverlaps.reserve(64);
    candidates.reserve(64);
}

// Orders by scene object id, then by collider id, so results do not depend on memory addresses or
// tree order. Pairs (7, 2), (3, 9), (7, 1) become (3, 9), (7, 1), (7, 2). Sorting also brings
// duplicates together, which `std::unique` needs in order to remove them.
void PhysicsQueries::SortResults(std::vector<Collider*>& ioResults) {
    std::sort(ioResults.begin(), ioResults.end(), [](const Collider* a, const Collider* b) {
        const auto objectA = a->GetSceneObject().InstanceId();
        const auto objectB = b->GetSceneObject().InstanceId();
        return objectA != objectB ? objectA < objectB : a->InstanceId() < b->InstanceId();
    });
    ioResults.erase(std::unique(ioResults.begin(), ioResults.end()), ioResults.end());
}

int PhysicsQueries::OverlapBox(const glm::vec3& center, const glm::vec3& halfExtents,
                               std::vector<Collider*>& outResults, const glm::quat& rotation, LayerMask mask,
                               TriggerQuery triggers) {
    registry.SyncTransforms();
    // Negative half sizes are taken as their absolute values, so (-1, 2, 3) queries the same box
    // as (1, 2, 3).
    btBoxShape shape(ToBullet(glm::abs(halfExtents)));
    btCollisionObject query;
    query.setCollisionShape(&shape);
    query.setWorldTransform(btTransform(ToBullet(glm::normalize(rotation)), ToBullet(center)));
    scratch.clear();
    RunOverlap(native.world, query, {mask, triggers == TriggerQuery::Include}, &scratch);
    SortResults(scratch);
    outResults.assign(scratch.begin(), scratch.end());
    return static_cast<int>(outResults.size());
}

// Builds the same query box as `OverlapBox`, but the null list lets the collector stop testing
// after the first overlap, and nothing needs sorting.
bool PhysicsQueries::CheckBox(const glm::vec3& center, const glm::vec3& halfExtents,
                              const glm::quat& rotation, LayerMask mask, TriggerQuery triggers) {
    registry.SyncTransforms();
    btBoxShape shape(ToBullet(glm::abs(halfExtents)));
    btCollisionObject query;
    query.setCollisionShape(&shape);
    query.setWorldTransform(btTransform(ToBullet(glm::normalize(rotation)), ToBullet(center)));
    return RunOverlap(native.world, query, {mask, triggers == TriggerQuery::Include}, nullptr) > 0;
}

int PhysicsQueries::OverlapCapsule(const glm::vec3& point1, const glm::vec3& point2, float radius,
                                   std::vector<Collider*>& outResults, LayerMask mask,
                                   TriggerQuery triggers) {
    // Must come before `FindNear`: both the broadphase boxes and the poses used by `Overlaps` are
    // read straight from Bullet.
    registry.SyncTransforms();
    FindNear(point1, point2, radius, glm::vec3(0.0f), mask, triggers);
    outResults.clear();
    // The candidates are already sorted and free of duplicates, so the results come out in id
    // order without another sort.
    for (Collider* candidate : candidates) {
        if (Overlaps(*candidate, point1, point2, radius)) {
            outResults.push_back(candidate);
        }
    }
    return static_cast<int>(outResults.size());
}

bool PhysicsQueries::CheckCapsule(const glm::vec3& point1, const glm::vec3& point2, float radius,
                                  LayerMask mask, TriggerQuery triggers) {
    registry.SyncTransforms();
    FindNear(point1, point2, radius, glm::vec3(0.0f), mask, triggers);
    for (Collider* candidate : candidates) {
        if (Overlaps(*candidate, point1, point2, radius)) {
            return true;
        }
    }
    return false;
}

// Fills `candidates` with what meets the box around the capsule at its start and at its end. For
// points (0, 1, 0) and (0, 2, 0), radius 0.5 and travel (3, 0, 0), that box runs from (-0.51,
// 0.49, -0.51) to (3.51, 2.51, 0.51). A diagonal sweep also takes in colliders well off its path.
void PhysicsQueries::FindNear(const glm::vec3& point1, const glm::vec3& point2, float radius,
                              const glm::vec3& travel, LayerMask mask, TriggerQuery triggers) {
    const QueryFilter filter{mask, triggers == TriggerQuery::Include};
    const glm::vec3 reach(std::max(radius, 0.0f) + kNearReach);
    const glm::vec3 low = glm::min(glm::min(point1, point2), glm::min(point1, point2) + travel) - reach;
    const glm::vec3 high = glm::max(glm::max(point1, point2), glm::max(point1, point2) + travel) + reach;
    candidates.clear();
    AabbCollector collector(filter, candidates);
    native.broadphase.aabbTest(ToBullet(low), ToBullet(high), collector);
    // Sorting here gives `CapsuleCast` a fixed order, so equally near colliders are resolved the
    // same way each time.
    SortResults(candidates);
}

// A shape `CoreOf` does not know also counts as overlapping, since no separation can be computed
// for it.
bool PhysicsQueries::Overlaps(const Collider& collider, const glm::vec3& point1, const glm::vec3& point2,
                              float radius) const {
    Separation separation;
    // An axis that reaches the core is deep inside.
    return !SeparationFrom(collider.native->object, point1, point2, radius, separation) ||
           separation.distance < -kOverlapSlop;
}

float PhysicsQueries::RayLength(const glm::vec3& origin, float maxDistance) const {
    if (std::isfinite(maxDistance)) {
        return maxDistance;
    }
    // Far enough to leave everything there is; a finite length keeps the hit fraction precise.
    if (registry.ColliderCount() == 0) {
        return 1.0f;
    }
    btVector3 low;
    btVector3 high;
    native.broadphase.getBroadphaseAabb(low, high);
    // Takes the farther side of the bounds on each axis. For bounds (-10, 0, -10) to (10, 5, 10)
    // and origin (0, 2, 0) this is (10, 3, 10), about 14.5 long, so the ray gets about 15.5.
    const glm::vec3 far = glm::max(glm::abs(ToGlm(low) - origin), glm::abs(ToGlm(high) - origin));
    return glm::length(far) + 1.0f;
}

// Shared start of both casts. The hit is reset before anything can fail, so a cast that finds
// nothing leaves an empty hit, not an old one. `outUnit` is set only on success.
bool PhysicsQueries::BeginCast(const glm::vec3& direction, float maxDistance, RaycastHit& outHit,
                               glm::vec3& outUnit) {
    outHit = RaycastHit{};
    const float directionLength = glm::length(direction);
    // The negated comparison also turns down a NaN distance, while infinity passes and is made
    // finite later by `RayLength`.
    if (directionLength < 1e-12f || !(maxDistance > 0.0f)) {
        return false;
    }
    registry.SyncTransforms();
    outUnit = direction / directionLength;
    return true;
}

bool PhysicsQueries::CapsuleCast(const glm::vec3& point1, const glm::vec3& point2, float radius,
                                 const glm::vec3& direction, RaycastHit& outHit, float maxDistance,
                                 LayerMask mask, TriggerQuery triggers) {
    glm::vec3 unit;
    if (!BeginCast(direction, maxDistance, outHit, unit)) {
        return false;
    }
    // The unlimited length is measured from the capsule's midpoint, so its own extent is added:
    // points 2 apart with radius 0.5 add 1.5.
    const float reach = glm::length(point2 - point1) * 0.5f + std::max(radius, 0.0f);
    const float length =
        std::isfinite(maxDistance) ? maxDistance : RayLength((point1 + point2) * 0.5f, maxDistance) + reach;

    FindNear(point1, point2, radius, unit * length, mask, triggers);
    float nearest = length;
    bool found = false;
    for (Collider* candidate : candidates) {
        Separation contact;
        float distance = 0.0f;
        // `found` is tested so that a contact at exactly `length` still counts, as it would not be
        // less than the initial `nearest`. On a tie the earlier candidate stays.
        if (TimeOfImpact(*candidate, point1, point2, radius, unit, length, distance, contact) &&
            (!found || distance < nearest)) {
            found = true;
            nearest = distance;
            outHit.point = contact.point;
            outHit.normal = contact.normal;
            outHit.distance = distance;
            outHit.collider = candidate;
        }
    }
    return found;
}

// Finds how far the capsule can travel before touching this collider. The outputs are written only
// when it returns true.
bool PhysicsQueries::TimeOfImpact(const Collider& collider, const glm::vec3& point1, const glm::vec3& point2,
                                  float radius, const glm::vec3& unit, float length, float& outDistance,
                                  Separation& outContact) const {
    const btCollisionObject& object = collider.native->object;
    Separation contact;
    // A start depth of 0.0005 goes on and can hit at distance 0, while a depth of 0.002 is passed
    // through. A failed separation, as when the axis reaches the core, is treated the same way.
    if (!SeparationFrom(object, point1, point2, radius, contact) || contact.distance < -kCastStartDepth) {
        return false; // started inside it
    }
    // The gap between convex shapes is convex along a straight move, so stepping to where its tangent
    // reaches zero never passes the first contact (Newton's method from the near side).
    float travelled = 0.0f;
    for (int i = 0; i < 32; ++i) {
        // The share of the motion that closes the gap: 1 when moving head-on, 0 along the surface,
        // negative when moving away.
        const float approach = -glm::dot(unit, contact.normal);
        if (contact.distance <= kOverlapSlop) {
            // Without this a capsule resting on a floor would hit it at distance 0 on every
            // sideways cast and could not slide.
            if (approach < 1e-6f) {
                return false; // touching, but moving along or away from it
            }
            outDistance = travelled;
            outContact = contact;
            return true;
        }
        if (approach < 1e-6f) {
            return false; // the gap only widens from here
        }
        // With a gap of 2 and an approach of 0.5, the step is 4. Against a flat face one step
        // reaches contact; curved shapes need several. The checks above keep the divisor at 1e-6
        // or more.
        travelled += contact.distance / approach;
        if (travelled > length) {
            return false;
        }
        const glm::vec3 moved = unit * travelled;
        if (!SeparationFrom(object, point1 + moved, point2 + moved, radius, contact)) {
            return false;
        }
    }
    return false; // a grazing pass that never quite closes
}

// Looks at one given collider with no layer or trigger filter. It returns false for a collider of
// another world, one that is not in this world, or one whose core the capsule's axis reaches. The
// early refusals leave `outSeparation` at its defaults.
bool PhysicsQueries::CapsuleSeparation(const glm::vec3& point1, const glm::vec3& point2, float radius,
                                       const Collider& collider, Separation& outSeparation) {
    outSeparation = Separation{};
    if (collider.world != &owner) {
        return false;
    }
    registry.SyncTransforms();
    if (!collider.native->inWorld) {
        return false;
    }
    return SeparationFrom(collider.native->object, point1, point2, radius, outSeparation);
}

bool PhysicsQueries::Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& outHit,
                             float maxDistance, LayerMask mask, TriggerQuery triggers) {
    glm::vec3 unit;
    if (!BeginCast(direction, maxDistance, outHit, unit)) {
        return false;
    }
    const float length = RayLength(origin, maxDistance);

    // A ray from inside a collider does not hit that collider.
    btSphereShape point(0.0f);
    // A sphere of radius zero at the origin finds the colliders the ray starts in, using the same
    // mask and trigger rule as the ray itself.
    btCollisionObject query;
    query.setCollisionShape(&point);
    query.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBullet(origin)));
    const QueryFilter base{mask, triggers == TriggerQuery::Include};
    startOverlaps.clear();
    RunOverlap(native.world, query, base, &startOverlaps);
    // Sorted by address, not through `SortResults`, because `QueryFilter` searches this list by
    // pointer.
    std::sort(startOverlaps.begin(), startOverlaps.end());

    QueryFilter filter = base;
    filter.skip = &startOverlaps;
    const btVector3 from = ToBullet(origin);
    const btVector3 to = ToBullet(origin + unit * length);
    RayCollector collector(filter, from, to);
    native.world.rayTest(from, to, collector);
    if (!collector.hasHit()) {
        return false;
    }
    outHit.point = ToGlm(collector.m_hitPointWorld);
    outHit.normal = glm::normalize(ToGlm(collector.m_hitNormalWorld));
    // Bullet reports the hit as a fraction of the ray: 0.25 of a length of 20 is a distance of 5.
    outHit.distance = collector.m_closestHitFraction * length;
    outHit.collider = ColliderOf(collector.m_collisionObject);
    return true;
}

// Uses the collider's own native object as the query, against all layers and including triggers.
// The results keep the order in which Bullet reports contacts, not id order.
void PhysicsQueries::Touching(const Collider& collider, std::vector<Collider*>& outResults) {
    outResults.clear();
    if (collider.world != &owner || !collider.native->inWorld) {
        return;
    }
    QueryFilter filter;
    filter.exclude = &collider;
    RunOverlap(native.world, collider.native->object, filter, &outResults);
}

} // namespace engine
