/*
 * Keeps a Bullet world in step with the scene's colliders and rigidbodies and answers overlap,
 * cast and separation queries on it. Changed colliders wait in a dirty list, which SyncTransforms
 * empties before a query or a simulation step reads Bullet's poses. Capsule and sphere queries
 * take broadphase candidates and decide by exact shape distances, while boxes, rays and triggers
 * use Bullet's own tests. A fixed step carries the scene into Bullet, simulates, writes the poses
 * back and then gathers trigger pairs. Queries share member buffers, so two of them must not run
 * on one world at once.
 */
#include "engine/physics/PhysicsWorld.h"

#include "engine/core/Host.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeName.h"
#include "engine/physics/BulletNative.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/ShapeDistance.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include <glm/mat3x3.hpp>
#include <glm/vec3.hpp>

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

// One rule for what a query may report, shared by the broadphase, contact and ray collectors. It
// only points at exclude and skip, so both must outlive the query.
struct QueryFilter {
    LayerMask mask = AllLayers;
    bool includeTriggers = true;
    const Collider* exclude = nullptr;
    // Sorted by address; these are never reported.
    const std::vector<Collider*>* skip = nullptr;

    bool Accepts(const btCollisionObject* object) const {
        Collider* collider = ColliderOf(object);
        // Bodies have no collider behind their Bullet object, so they drop out here and queries
        // see colliders only.
        if (collider == nullptr || collider == exclude) {
            return false;
        }
        if (!includeTriggers && collider->IsTrigger()) {
            return false;
        }
        // The layer is read from the scene object at query time, so a changed layer needs no sync.
        if ((mask & LayerBit(collider->GetSceneObject().Layer())) == 0) {
            return false;
        }
        // The search relies on plain address order; a list in SortResults order, which goes by
        // instance id, would make it miss entries.
        return skip == nullptr || !std::binary_search(skip->begin(), skip->end(), collider);
    }
};

// Collects the colliders whose shapes really overlap the query object (Bullet also reports near misses).
struct OverlapCollector : btCollisionWorld::ContactResultCallback {
    // With a null found the collector only answers yes or no through any. Filter and query are
    // held by reference and must live as long as the test.
    OverlapCollector(const QueryFilter& filter, const btCollisionObject& query, std::vector<Collider*>* found,
                     btScalar depth)
        : filter(filter), query(query), found(found), depth(depth) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        // A yes-or-no query is settled by its first hit, so the remaining objects are turned down
        // before their costly shape tests.
        if (found == nullptr && any) {
            return false;
        }
        return filter.Accepts(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    }

    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* a, int, int,
                             const btCollisionObjectWrapper* b, int, int) override {
        // Distances are negative inside: with a depth of 0.00001, a point at -0.00002 counts and
        // one at -0.000005 is mere touching.
        if (point.getDistance() >= -depth) {
            return 0;
        }
        // Bullet may pass the query object as either side, so the other one is told apart by
        // address.
        const btCollisionObject* other =
            a->getCollisionObject() == &query ? b->getCollisionObject() : a->getCollisionObject();
        any = true;
        if (found != nullptr) {
            Collider* collider = ColliderOf(other);
            // One pair can yield several contact points in a row. Looking at the last entry drops
            // those repeats without a search; callers that need a strictly unique list run
            // SortResults.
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

// Finds the closest hit among accepted colliders. Filtering happens before the shape test, so a
// skipped collider in front can't hide the one behind it.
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
    switch (shape.getShapeType()) {
    case SPHERE_SHAPE_PROXYTYPE:
        // A sphere is a bare point with its whole size in the rounding.
        out.kind = ShapeCore::Kind::Point;
        out.rounding = static_cast<const btSphereShape&>(shape).getRadius();
        return true;
    case CAPSULE_SHAPE_PROXYTYPE: {
        const auto& capsule = static_cast<const btCapsuleShape&>(shape);
        out.kind = ShapeCore::Kind::Segment;
        out.axis = capsule.getUpAxis();
        out.half = glm::dvec3(0.0);
        // Bullet's half height leaves out the caps: a capsule 2 tall with radius 0.5 gives half
        // 0.5 along its axis, plus 0.5 rounding.
        out.half[out.axis] = capsule.getHalfHeight();
        out.rounding = capsule.getRadius();
        return true;
    }
    case BOX_SHAPE_PROXYTYPE: {
        const auto& box = static_cast<const btBoxShape&>(shape);
        // Core and margin must add up to the real box: a half extent of 0.5 with a margin of 0.04
        // gives a 0.46 core rounded by 0.04. Starting from the full extents would count the margin
        // twice.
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
    // Bullet indexes its matrix by row first and glm by column first. Copying without swapping the
    // indices would give the inverse rotation.
    for (int column = 0; column < 3; ++column) {
        for (int row = 0; row < 3; ++row) {
            turn[column][row] = basis[row][column];
        }
    }
    const btVector3& origin = pose.getOrigin();
    return shape_distance::CapsuleSeparation(core, turn, glm::dvec3(origin.x(), origin.y(), origin.z()), p1,
                                             p2, radius, out);
}

} // namespace

/// Bullet's world and the rules for which pairs collide.
struct PhysicsNative : btOverlapFilterCallback {
    // Bullet keeps a raw pointer to this object, so it must stay at one address; PhysicsWorld
    // holds it through a unique_ptr.
    PhysicsNative() { world.getPairCache()->setOverlapFilterCallback(this); }

    // With this callback set, Bullet no longer compares groups and masks itself, so the pair rules
    // for the simulation live here. What passes is body against body, or a body against a solid
    // collider that no active dynamic body carries.
    bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override {
        // Crowds of colliders meet each other all the time: turn those pairs down before any lookup.
        if ((proxy0->m_collisionFilterGroup & proxy1->m_collisionFilterGroup & kColliderGroup) != 0) {
            return false;
        }
        auto* object0 = static_cast<const btCollisionObject*>(proxy0->m_clientObject);
        auto* object1 = static_cast<const btCollisionObject*>(proxy1->m_clientObject);
        Collider* collider0 = ColliderOf(object0);
        Collider* collider1 = ColliderOf(object1);
        if (collider0 == nullptr && collider1 == nullptr) {
            return true; // two bodies
        }
        if (collider0 != nullptr && collider1 != nullptr) {
            return false; // colliders alone never push each other
        }
        // Exactly one side is a collider by now, so the other object's user pointer is the
        // Rigidbody set in RebuildBodyShape.
        const Collider& collider = collider0 != nullptr ? *collider0 : *collider1;
        const auto& body =
            *static_cast<const Rigidbody*>((collider0 != nullptr ? object1 : object0)->getUserPointer());
        // Triggers must not push, and a body would otherwise fight the colliders it is built from.
        if (collider.IsTrigger() || &collider.GetSceneObject() == &body.GetSceneObject()) {
            return false;
        }
        // A dynamic body's own colliders follow it; the body itself is what others collide with.
        const Rigidbody* owner = collider.GetSceneObject().GetComponent<Rigidbody>();
        // A wall or a kinematic platform thus blocks through its collider, while a crate with an
        // active dynamic body meets other bodies once, body to body, and not a second time through
        // its collider.
        return owner == nullptr || !owner->IsActiveAndEnabled() || owner->IsKinematic();
    }

    // Members are destroyed in reverse order, so the world goes before the solver, broadphase,
    // dispatcher and configuration it points to. Keep it below them.
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
    // A body whose builtRevision differs from this is rebuilt at the next step. Counting from 1
    // leaves 0 free to mean "must be rebuilt".
    std::uint64_t colliderRevision = 1;
};

PhysicsWorld::PhysicsWorld() : native(std::make_unique<PhysicsNative>()) {
    native->world.setGravity(ToBullet(gravity));
    // Bullet's step then refreshes the boxes of active objects only; the sleeping colliders get
    // theirs from SyncCollider.
    native->world.setForceUpdateAllAabbs(false);
    scratch.reserve(64);
    startOverlaps.reserve(64);
    candidates.reserve(64);
    triggerOverlaps.reserve(64);
}

// Bodies and colliders are not owned here. Each is taken out of Bullet while its world still
// exists and then unlinked, so none keeps a pointer to a world that is gone.
PhysicsWorld::~PhysicsWorld() {
    for (Rigidbody* body : bodies) {
        if (body->native && body->native->body && body->native->body->isInWorld()) {
            native->world.removeRigidBody(body->native->body.get());
        }
        body->world = nullptr;
    }
    for (Collider* collider : colliders) {
        collider->GetTransform().RemoveListener(*collider);
        if (collider->native->inWorld) {
            native->world.removeCollisionObject(&collider->native->object);
            collider->native->inWorld = false;
        }
        collider->world = nullptr;
    }
}

// Asks for an existing world first, so repeated calls on one host share the same one.
PhysicsWorld& PhysicsWorld::Of(Host& host) {
    if (PhysicsWorld* world = host.GetSubsystem<PhysicsWorld>()) {
        return *world;
    }
    return host.AddSubsystem<PhysicsWorld>();
}

void PhysicsWorld::SetGravity(const glm::vec3& value) {
    gravity = value;
    native->world.setGravity(ToBullet(value));
    for (Rigidbody* body : bodies) {
        if (body->native && body->native->body) {
            // Bodies are flagged to ignore the world's gravity, so the call above doesn't reach
            // them and each is set by hand. Bodies without a Bullet body pick up the new value in
            // WriteBackBodies.
            body->native->body->setGravity(body->useGravity ? ToBullet(value) : btVector3(0, 0, 0));
        }
    }
}

// Only registers the collider. Its shape is made and its object enters Bullet at the next
// SyncTransforms, by way of the dirty list.
void PhysicsWorld::Add(Collider& collider) {
    if (collider.world == this) {
        return;
    }
    collider.world = this;
    // The native state survives Remove, so a collider that comes back reuses its Bullet object and
    // shape.
    if (!collider.native) {
        collider.native = std::make_unique<ColliderNative>();
        btCollisionObject& object = collider.native->object;
        // Tag and pointer lead from Bullet's object back to the collider; bodies carry kBodyTag
        // instead.
        object.setUserIndex(kColliderTag);
        object.setUserPointer(&collider);
        object.setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
        // Never active for Bullet: its step then leaves the box alone, and we update it on each move.
        object.forceActivationState(ISLAND_SLEEPING);
    }
    // Knowing its own slot lets Remove take the collider out without searching the list.
    collider.native->index = colliders.size();
    colliders.push_back(&collider);
    collider.GetTransform().AddListener(collider);
    MarkDirty(collider);
    InvalidateBodyOf(collider);
}

void PhysicsWorld::Remove(Collider& collider) {
    if (collider.world != this) {
        return;
    }
    ColliderNative& state = *collider.native;
    if (state.inWorld) {
        native->world.removeCollisionObject(&state.object);
        state.inWorld = false;
    }
    // An entry left in the dirty list would be synced after the collider has gone, and would put
    // it back into Bullet.
    if (state.dirty) {
        std::erase(dirty, &collider);
        state.dirty = false;
    }
    // The last collider fills the gap: removing slot 1 of A, B, C moves C there and gives it index
    // 1. If the removed one is itself the last, it is written onto itself and then popped.
    Collider* last = colliders.back();
    colliders[state.index] = last;
    last->native->index = state.index;
    colliders.pop_back();
    collider.GetTransform().RemoveListener(collider);
    collider.world = nullptr;
    InvalidateBodyOf(collider);
}

void PhysicsWorld::MarkDirty(Collider& collider) {
    // The flag keeps a collider from being listed twice, however often it moves between two syncs.
    if (!collider.native->dirty) {
        collider.native->dirty = true;
        dirty.push_back(&collider);
    }
}

void PhysicsWorld::InvalidateBodyOf(const Collider& collider) {
    // A dynamic body is built from its object's colliders.
    const Rigidbody* body = collider.GetSceneObject().GetComponent<Rigidbody>();
    // The revision counter never holds 0 in normal counting, so SyncBody sees a mismatch and
    // rebuilds just this body at the next step.
    if (body != nullptr && body->world == this) {
        body->native->builtRevision = 0;
    }
}

void PhysicsWorld::Add(Rigidbody& body) {
    if (body.world == this) {
        return;
    }
    body.world = this;
    if (!body.native) {
        body.native = std::make_unique<RigidbodyNative>();
    }
    body.native->builtRevision = 0;
    bodies.push_back(&body);
    // All bodies compare against this number, so each one is rebuilt at the next step. The dynamic
    // ones thereby leave and re-enter Bullet, and their pairs are judged anew.
    ++native->colliderRevision; // the pair rules of its object's colliders change
}

void PhysicsWorld::Remove(Rigidbody& body) {
    if (body.world != this) {
        return;
    }
    if (body.native->body) {
        // While simulated, the velocity lives in Bullet. Saved before the Bullet body is freed, it
        // is what RebuildBodyShape starts from if the body is added again.
        body.velocity = ToGlm(body.native->body->getLinearVelocity());
        if (body.native->body->isInWorld()) {
            native->world.removeRigidBody(body.native->body.get());
        }
        body.native->body.reset();
    }
    std::erase(bodies, &body);
    body.world = nullptr;
    ++native->colliderRevision;
}

// Compares the wanted shape and pose with what Bullet was last given and does only the work that
// differs. A collider marked dirty but back at its old pose costs no box update.
void PhysicsWorld::SyncCollider(Collider& collider) {
    ColliderNative& state = *collider.native;
    const Transform& transform = collider.GetTransform();
    // Scale goes into the shape, since a Bullet transform carries rotation and position only. A
    // change of scale therefore shows up as a new shape, not as a move.
    const ColliderShape shape = collider.WorldShape(transform.LossyScale());
    const glm::vec3 position = transform.TransformPoint(collider.Center());
    const glm::quat rotation = transform.Rotation();
    const bool reshaped = !state.shape || !(shape == state.built);
    if (reshaped) {
        // Bullet caches per-pair algorithms by shape type: a new shape re-enters the world.
        if (state.inWorld) {
            native->world.removeCollisionObject(&state.object);
            state.inWorld = false;
        }
        // The assignment frees the old shape while the object still points at it, so the object
        // must have left the world first.
        state.shape = MakeShape(shape);
        state.built = shape;
        state.object.setCollisionShape(state.shape.get());
        InvalidateBodyOf(collider);
    }
    if (reshaped || position != state.syncedPosition || rotation != state.syncedRotation) {
        state.object.setWorldTransform(btTransform(ToBullet(rotation), ToBullet(position)));
        state.syncedPosition = position;
        state.syncedRotation = rotation;
        // Bullet won't refresh the box of a sleeping object, so a move without this would leave
        // queries looking in the old place.
        if (state.inWorld) {
            native->world.updateSingleAabb(&state.object);
        }
    }
    // Entering comes last because addCollisionObject computes the broadphase box from the shape
    // and pose set above.
    if (!state.inWorld) {
        native->world.addCollisionObject(&state.object, kColliderGroup, kColliderGroup | kBodyGroup);
        state.inWorld = true;
    }
}

void PhysicsWorld::SyncTransforms() {
    // Index loop: a sync reads world values, which never marks anything, but stay safe.
    for (std::size_t i = 0; i < dirty.size(); ++i) {
        Collider& collider = *dirty[i];
        // Cleared before the sync, so a collider marked again meanwhile is appended and reached by
        // this same loop.
        collider.native->dirty = false;
        SyncCollider(collider);
    }
    // A running total of syncs, not of distinct colliders: one that is synced three times counts
    // three times.
    syncedColliders += dirty.size();
    dirty.clear();
}

// Orders by scene object and then by collider, so results don't depend on addresses or on the
// broadphase's order. Duplicates end up side by side, which std::unique needs.
void PhysicsWorld::SortResults(std::vector<Collider*>& ioResults) const {
    std::sort(ioResults.begin(), ioResults.end(), [](const Collider* a, const Collider* b) {
        const auto objectA = a->GetSceneObject().InstanceId();
        const auto objectB = b->GetSceneObject().InstanceId();
        return objectA != objectB ? objectA < objectB : a->InstanceId() < b->InstanceId();
    });
    ioResults.erase(std::unique(ioResults.begin(), ioResults.end()), ioResults.end());
}

namespace {

// The count is the size of found, so the caller must hand the list in empty. It comes back
// unsorted; with a null list the result is 1 or 0.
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

int PhysicsWorld::OverlapSphere(const glm::vec3& center, float radius, std::vector<Collider*>& outResults,
                                LayerMask mask, TriggerQuery triggers) {
    // A capsule whose ends coincide is a sphere, so sphere queries get the same exact distances.
    return OverlapCapsule(center, center, radius, outResults, mask, triggers);
}

bool PhysicsWorld::CheckSphere(const glm::vec3& center, float radius, LayerMask mask, TriggerQuery triggers) {
    return CheckCapsule(center, center, radius, mask, triggers);
}

int PhysicsWorld::OverlapBox(const glm::vec3& center, const glm::vec3& halfExtents,
                             std::vector<Collider*>& outResults, const glm::quat& rotation, LayerMask mask,
                             TriggerQuery triggers) {
    SyncTransforms();
    // Negative half extents describe the same box, so -1 is taken as 1.
    btBoxShape shape(ToBullet(glm::abs(halfExtents)));
    btCollisionObject query;
    query.setCollisionShape(&shape);
    // A Bullet pose must be a pure rotation; normalizing accepts a quaternion that has drifted
    // from unit length.
    query.setWorldTransform(btTransform(ToBullet(glm::normalize(rotation)), ToBullet(center)));
    scratch.clear();
    // The temporary filter lives until this call ends, which covers the collector that refers to
    // it.
    RunOverlap(native->world, query, {mask, triggers == TriggerQuery::Include}, &scratch);
    SortResults(scratch);
    outResults.assign(scratch.begin(), scratch.end());
    return static_cast<int>(outResults.size());
}

bool PhysicsWorld::CheckBox(const glm::vec3& center, const glm::vec3& halfExtents, const glm::quat& rotation,
                            LayerMask mask, TriggerQuery triggers) {
    SyncTransforms();
    btBoxShape shape(ToBullet(glm::abs(halfExtents)));
    btCollisionObject query;
    query.setCollisionShape(&shape);
    query.setWorldTransform(btTransform(ToBullet(glm::normalize(rotation)), ToBullet(center)));
    return RunOverlap(native->world, query, {mask, triggers == TriggerQuery::Include}, nullptr) > 0;
}

int PhysicsWorld::OverlapCapsule(const glm::vec3& point1, const glm::vec3& point2, float radius,
                                 std::vector<Collider*>& outResults, LayerMask mask, TriggerQuery triggers) {
    SyncTransforms();
    FindNear(point1, point2, radius, glm::vec3(0.0f), mask, triggers);
    outResults.clear();
    // Candidates are already filtered, sorted and unique, so the results need no further pass.
    for (Collider* candidate : candidates) {
        if (Overlaps(*candidate, point1, point2, radius)) {
            outResults.push_back(candidate);
        }
    }
    return static_cast<int>(outResults.size());
}

bool PhysicsWorld::CheckCapsule(const glm::vec3& point1, const glm::vec3& point2, float radius,
                                LayerMask mask, TriggerQuery triggers) {
    SyncTransforms();
    FindNear(point1, point2, radius, glm::vec3(0.0f), mask, triggers);
    for (Collider* candidate : candidates) {
        if (Overlaps(*candidate, point1, point2, radius)) {
            return true;
        }
    }
    return false;
}

// Fills candidates with the accepted colliders whose boxes meet the box swept by the capsule along
// travel. It may name too many, so callers run an exact test on each.
void PhysicsWorld::FindNear(const glm::vec3& point1, const glm::vec3& point2, float radius,
                            const glm::vec3& travel, LayerMask mask, TriggerQuery triggers) {
    const QueryFilter filter{mask, triggers == TriggerQuery::Include};
    const glm::vec3 reach(std::max(radius, 0.0f) + kNearReach);
    // A point at x 0 with radius 0.5 and travel 10 searches x from -0.51 to 10.51. Negative travel
    // stretches the low side instead.
    const glm::vec3 low = glm::min(glm::min(point1, point2), glm::min(point1, point2) + travel) - reach;
    const glm::vec3 high = glm::max(glm::max(point1, point2), glm::max(point1, point2) + travel) + reach;
    candidates.clear();
    AabbCollector collector(filter, candidates);
    native->broadphase.aabbTest(ToBullet(low), ToBullet(high), collector);
    SortResults(candidates);
}

// Two cases count as overlap: no separation could be given, or the gap is below -0.00001. A
// capsule resting on a floor with a gap of 0 does not overlap it.
bool PhysicsWorld::Overlaps(const Collider& collider, const glm::vec3& point1, const glm::vec3& point2,
                            float radius) const {
    Separation separation;
    // An axis that reaches the core is deep inside.
    return !SeparationFrom(collider.native->object, point1, point2, radius, separation) ||
           separation.distance < -kOverlapSlop;
}

float PhysicsWorld::RayLength(const glm::vec3& origin, float maxDistance) const {
    if (std::isfinite(maxDistance)) {
        return maxDistance;
    }
    // Far enough to leave everything there is; a finite length keeps the hit fraction precise.
    if (colliders.empty()) {
        return 1.0f;
    }
    btVector3 low;
    btVector3 high;
    native->broadphase.getBroadphaseAabb(low, high);
    // Takes the farther bound on each axis: with bounds from -10 to 10 and an origin at 30, that
    // is 40 rather than 20. The extra 1 puts the end beyond the last surface.
    const glm::vec3 far = glm::max(glm::abs(ToGlm(low) - origin), glm::abs(ToGlm(high) - origin));
    return glm::length(far) + 1.0f;
}

bool PhysicsWorld::CapsuleCast(const glm::vec3& point1, const glm::vec3& point2, float radius,
                               const glm::vec3& direction, RaycastHit& outHit, float maxDistance,
                               LayerMask mask, TriggerQuery triggers) {
    outHit = RaycastHit{};
    const float directionLength = glm::length(direction);
    // A zero direction has no unit vector. The negated comparison also refuses a NaN distance,
    // which a plain "<= 0" would let through.
    if (directionLength < 1e-12f || !(maxDistance > 0.0f)) {
        return false;
    }
    SyncTransforms();
    const glm::vec3 unit = direction / directionLength;
    // RayLength measures from the capsule's middle, but its rear may start this much farther back.
    // Ends 2 apart with radius 0.5 add 1.5.
    const float reach = glm::length(point2 - point1) * 0.5f + std::max(radius, 0.0f);
    const float length =
        std::isfinite(maxDistance) ? maxDistance : RayLength((point1 + point2) * 0.5f, maxDistance) + reach;

    FindNear(point1, point2, radius, unit * length, mask, triggers);
    float nearest = length;
    bool found = false;
    for (Collider* candidate : candidates) {
        Separation contact;
        float distance = 0.0f;
        // Without the found test, a hit at exactly the full length would fail the comparison. On a
        // tie the earlier candidate in SortResults order stays, so the answer is repeatable.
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

// Moves the capsule forward by the gap divided by the closing speed, measures again, and repeats
// until the gap is within the slop. The outputs are written only on a hit.
bool PhysicsWorld::TimeOfImpact(const Collider& collider, const glm::vec3& point1, const glm::vec3& point2,
                                float radius, const glm::vec3& unit, float length, float& outDistance,
                                Separation& outContact) const {
    const btCollisionObject& object = collider.native->object;
    Separation contact;
    if (!SeparationFrom(object, point1, point2, radius, contact) || contact.distance < -kCastStartDepth) {
        return false; // started inside it
    }
    // The gap between convex shapes is convex along a straight move, so stepping to where its tangent
    // reaches zero never passes the first contact (Newton's method from the near side).
    float travelled = 0.0f;
    for (int i = 0; i < 32; ++i) {
        // The gap closed per unit travelled: 1 head on, 0.5 when moving 60 degrees off the surface
        // normal, negative when leaving.
        const float approach = -glm::dot(unit, contact.normal);
        // A capsule that starts in contact and moves into the surface hits at distance 0; one that
        // slides along it passes.
        if (contact.distance <= kOverlapSlop) {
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
        // A gap of 2 closing at 0.5 steps 4 forward. Against a flat face that reaches contact at
        // once; against a curve it stops short and the next round goes on from there.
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

bool PhysicsWorld::CapsuleSeparation(const glm::vec3& point1, const glm::vec3& point2, float radius,
                                     const Collider& collider, Separation& outSeparation) {
    outSeparation = Separation{};
    // A collider that was never added has no native state, so this test must come before anything
    // reads it.
    if (collider.world != this) {
        return false;
    }
    SyncTransforms();
    if (!collider.native->inWorld) {
        return false;
    }
    // False also comes back when the capsule's axis reaches the shape's core, so it must not be
    // read as "apart".
    return SeparationFrom(collider.native->object, point1, point2, radius, outSeparation);
}

// Works in two passes: a point test at the origin lists the colliders it starts inside, then the
// ray runs with those skipped. An origin lying just on a surface is not inside, so that surface
// can still be hit.
bool PhysicsWorld::Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& outHit,
                           float maxDistance, LayerMask mask, TriggerQuery triggers) {
    outHit = RaycastHit{};
    const float directionLength = glm::length(direction);
    if (directionLength < 1e-12f || !(maxDistance > 0.0f)) {
        return false;
    }
    SyncTransforms();
    const glm::vec3 unit = direction / directionLength;
    const float length = RayLength(origin, maxDistance);

    // A ray from inside a collider does not hit that collider.
    btSphereShape point(0.0f);
    btCollisionObject query;
    query.setCollisionShape(&point);
    query.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBullet(origin)));
    const QueryFilter base{mask, triggers == TriggerQuery::Include};
    startOverlaps.clear();
    RunOverlap(native->world, query, base, &startOverlaps);
    // Address order is what the filter's binary search needs. Repeated entries don't disturb it,
    // so they stay.
    std::sort(startOverlaps.begin(), startOverlaps.end());

    QueryFilter filter = base;
    filter.skip = &startOverlaps;
    const btVector3 from = ToBullet(origin);
    const btVector3 to = ToBullet(origin + unit * length);
    RayCollector collector(filter, from, to);
    native->world.rayTest(from, to, collector);
    if (!collector.hasHit()) {
        return false;
    }
    outHit.point = ToGlm(collector.m_hitPointWorld);
    outHit.normal = glm::normalize(ToGlm(collector.m_hitNormalWorld));
    // The fraction runs from 0 to 1 over the ray: 0.25 on a length of 40 is a distance of 10.
    outHit.distance = collector.m_closestHitFraction * length;
    outHit.collider = ColliderOf(collector.m_collisionObject);
    return true;
}

// Drops the Bullet body and builds a new one from the object's active solid colliders. A kinematic
// body, or one with no such collider, ends with a null state.body, which SyncBody and
// WriteBackBodies take as "moved without Bullet".
void PhysicsWorld::RebuildBodyShape(Rigidbody& body) {
    RigidbodyNative& state = *body.native;
    if (state.body && state.body->isInWorld()) {
        native->world.removeRigidBody(state.body.get());
    }
    // The body points to the compound and the compound to the child shapes, so they are freed in
    // that order.
    state.body.reset();
    state.compound.reset();
    state.childShapes.clear();
    // Set before the early returns; otherwise kinematic and shapeless bodies would be rebuilt at
    // each step.
    state.builtRevision = native->colliderRevision;
    if (body.isKinematic) {
        return; // a kinematic body is its colliders, moved with the transform
    }

    const Transform& transform = body.GetTransform();
    const glm::vec3 scale = transform.LossyScale();
    std::vector<Collider*> own;
    body.GetSceneObject().GetComponents(own);
    auto compound = std::make_unique<btCompoundShape>();
    for (Collider* collider : own) {
        if (collider->IsTrigger() || !collider->IsActiveAndEnabled()) {
            continue;
        }
        state.childShapes.push_back(MakeShape(collider->WorldShape(scale)));
        // The offset is scaled like the shape: a center at x 1 under scale 2 sits 2 from the
        // body's origin.
        compound->addChildShape(
            btTransform(btQuaternion::getIdentity(), ToBullet(collider->Center() * scale)),
            state.childShapes.back().get());
    }
    if (state.childShapes.empty()) {
        return; // shapeless: moved by its velocity alone
    }
    btVector3 inertia(0, 0, 0);
    // With its inertia left at zero, the body would not turn under any contact.
    compound->calculateLocalInertia(body.mass, inertia);
    btRigidBody::btRigidBodyConstructionInfo info(body.mass, nullptr, compound.get(), inertia);
    // Bullet takes this position as the center of mass, wherever the colliders lie around it.
    info.m_startWorldTransform = btTransform(ToBullet(transform.Rotation()), ToBullet(transform.Position()));
    state.compound = std::move(compound);
    state.body = std::make_unique<btRigidBody>(info);
    btRigidBody& rigid = *state.body;
    rigid.setUserIndex(kBodyTag);
    rigid.setUserPointer(&body);
    // Bullet would otherwise put a resting body to sleep and stop moving it until something wakes
    // it.
    rigid.setActivationState(DISABLE_DEACTIVATION);
    // Without this flag, addRigidBody would give the body the world's gravity even where
    // useGravity is off.
    rigid.setFlags(rigid.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    if (body.freezeRotation) {
        rigid.setAngularFactor(0.0f);
    }
    native->world.addRigidBody(&rigid, kBodyGroup, kColliderGroup | kBodyGroup);
    rigid.setGravity(body.useGravity ? ToBullet(gravity) : btVector3(0, 0, 0));
    rigid.setLinearVelocity(ToBullet(body.velocity));
    // Remembers the pose Bullet starts from, so that SyncBody can recognise a later move by game
    // code.
    state.writtenPosition = transform.Position();
    state.writtenRotation = transform.Rotation();
}

void PhysicsWorld::SyncBody(Rigidbody& body) {
    RigidbodyNative& state = *body.native;
    if (state.builtRevision != native->colliderRevision) {
        RebuildBodyShape(body);
    }
    Transform& transform = body.GetTransform();
    if (!state.body) {
        // Kinematic or shapeless: the next pose goes straight to the transform.
        if (body.nextPosition) {
            transform.SetPosition(*body.nextPosition);
        }
        if (body.nextRotation) {
            transform.SetRotation(*body.nextRotation);
        }
        body.nextPosition.reset();
        body.nextRotation.reset();
        return;
    }
    // Later sources win: Bullet's pose, then the transform if it was moved, then the requested
    // next pose. A next position alone keeps the rotation found so far.
    btTransform pose = state.body->getWorldTransform();
    // Game code may have moved the object itself since the last step.
    if (transform.Position() != state.writtenPosition || transform.Rotation() != state.writtenRotation) {
        pose = btTransform(ToBullet(transform.Rotation()), ToBullet(transform.Position()));
    }
    if (body.nextPosition) {
        pose.setOrigin(ToBullet(*body.nextPosition));
    }
    if (body.nextRotation) {
        pose.setRotation(ToBullet(glm::normalize(*body.nextRotation)));
    }
    // A requested pose serves one step; left set, it would pull the body back each time.
    body.nextPosition.reset();
    body.nextRotation.reset();
    state.body->setWorldTransform(pose);
    state.body->setInterpolationWorldTransform(pose);
}

void PhysicsWorld::WriteBackBodies(float step) {
    for (Rigidbody* body : bodies) {
        Transform& transform = body->GetTransform();
        RigidbodyNative& state = *body->native;
        if (state.body) {
            const btTransform& pose = state.body->getWorldTransform();
            transform.SetPosition(ToGlm(pose.getOrigin()));
            transform.SetRotation(ToGlm(pose.getRotation()));
            // Read back from the transform rather than from Bullet, since SyncBody compares
            // exactly and a rounding difference would look like a move by game code.
            state.writtenPosition = transform.Position();
            state.writtenRotation = transform.Rotation();
        } else if (!body->isKinematic) {
            if (body->useGravity) {
                // Velocity changes before the position uses it: from rest, with gravity -10 and a
                // step of 0.02, the velocity becomes -0.2 and the body drops 0.004.
                body->velocity += gravity * step;
            }
            transform.SetPosition(transform.Position() + body->velocity * step);
        }
    }
}

void PhysicsWorld::FixedStep(float fixedDeltaTime) {
    // Comes before the bodies because a reshaped collider resets its body's revision, which
    // SyncBody reads next.
    SyncTransforms();
    for (std::size_t i = 0; i < bodies.size(); ++i) {
        SyncBody(*bodies[i]);
    }
    // SyncBody may have moved kinematic objects; their colliders must stand at the new pose before
    // Bullet pushes bodies against them.
    SyncTransforms();
    // Bullet's step walks every collision object; with no dynamic body it would move nothing.
    const bool anyDynamic = std::any_of(bodies.begin(), bodies.end(),
                                        [](const Rigidbody* body) { return body->native->body != nullptr; });
    if (fixedDeltaTime > 0.0f && anyDynamic) {
        // With 0 substeps, Bullet takes the given time as one single step and carries no remainder
        // over.
        native->world.stepSimulation(fixedDeltaTime, 0, fixedDeltaTime);
    }
    WriteBackBodies(fixedDeltaTime);
    // The trigger test reads Bullet's objects directly and does no sync of its own, so the
    // colliders must first follow the bodies.
    SyncTransforms();
    UpdateTriggers();
}

void PhysicsWorld::UpdateTriggers() {
    // Triggers and static colliders never move into each other: start from what bodies carry.
    triggers.Begin();
    for (Rigidbody* body : bodies) {
        bodyColliders.clear();
        body->GetSceneObject().GetComponents(bodyColliders);
        for (Collider* mover : bodyColliders) {
            // GetComponents also returns colliders that are not in this world. The world test goes
            // first, as such a collider may have no native state.
            if (mover->world != this || !mover->native->inWorld) {
                continue;
            }
            triggerOverlaps.clear();
            QueryFilter filter;
            filter.exclude = mover;
            RunOverlap(native->world, mover->native->object, filter, &triggerOverlaps);
            // Two bodies whose colliders overlap meet here from both sides, so their pair is
            // passed on twice, in opposite order.
            for (Collider* other : triggerOverlaps) {
                triggers.Overlapping(*mover, *other);
            }
        }
    }
    // Waits until the loop is over, so nothing it sets off can change the list of bodies during
    // the walk.
    triggers.Dispatch();
}

} // namespace engine
