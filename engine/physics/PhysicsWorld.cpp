#include "engine/physics/PhysicsWorld.h"

#include "engine/core/Host.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeName.h"
#include "engine/physics/BulletNative.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/TriggerListener.h"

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

enum class TriggerPhase { Enter, Stay, Exit };

struct QueryFilter {
    LayerMask mask = AllLayers;
    bool includeTriggers = true;
    const Collider* exclude = nullptr;
    // Sorted by address; these are never reported.
    const std::vector<Collider*>* skip = nullptr;

    bool Accepts(const btCollisionObject* object) const {
        Collider* collider = ColliderOf(object);
        if (collider == nullptr || collider == exclude) {
            return false;
        }
        if (!includeTriggers && collider->IsTrigger()) {
            return false;
        }
        if ((mask & LayerBit(collider->GetSceneObject().Layer())) == 0) {
            return false;
        }
        return skip == nullptr || !std::binary_search(skip->begin(), skip->end(), collider);
    }
};

// Collects the colliders whose shapes really overlap the query object (Bullet also reports near misses).
struct OverlapCollector : btCollisionWorld::ContactResultCallback {
    OverlapCollector(const QueryFilter& filter, const btCollisionObject& query, std::vector<Collider*>* found,
                     btScalar depth)
        : filter(filter), query(query), found(found), depth(depth) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        if (found == nullptr && any) {
            return false;
        }
        return filter.Accepts(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    }

    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* a, int, int,
                             const btCollisionObjectWrapper* b, int, int) override {
        if (point.getDistance() >= -depth) {
            return 0;
        }
        const btCollisionObject* other =
            a->getCollisionObject() == &query ? b->getCollisionObject() : a->getCollisionObject();
        any = true;
        if (found != nullptr) {
            Collider* collider = ColliderOf(other);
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

struct RayCollector : btCollisionWorld::ClosestRayResultCallback {
    RayCollector(const QueryFilter& filter, const btVector3& from, const btVector3& to)
        : ClosestRayResultCallback(from, to), filter(filter) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return filter.Accepts(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    }

    const QueryFilter& filter;
};

bool HasRigidbody(const Collider& collider) {
    return collider.GetSceneObject().GetComponent<Rigidbody>() != nullptr;
}

// Exact closest points between a segment and a Bullet shape. Bullet's own distances come from an
// iterative search whose normals are off by about 1e-4 at touching contact; sliding along such a
// normal creeps into the surface. Every shape we build is a core (a point, a segment or a box)
// rounded by a radius (a box's margin rounds its edges), so the nearest points to its core give
// distances and normals that agree with Bullet's contacts, to rounding.

struct CoreContact {
    glm::dvec3 onSegment{0.0};
    glm::dvec3 onCore{0.0};
    double rounding = 0.0;
};

double Clamp01(double value) {
    return std::clamp(value, 0.0, 1.0);
}

// Parameters s on p1-q1 and t on p2-q2 of the closest points between two segments.
void ClosestSegmentParameters(const glm::dvec3& p1, const glm::dvec3& q1, const glm::dvec3& p2,
                              const glm::dvec3& q2, double& s, double& t) {
    constexpr double kTiny = 1e-18;
    const glm::dvec3 d1 = q1 - p1;
    const glm::dvec3 d2 = q2 - p2;
    const glm::dvec3 r = p1 - p2;
    const double a = glm::dot(d1, d1);
    const double e = glm::dot(d2, d2);
    const double f = glm::dot(d2, r);
    if (a <= kTiny && e <= kTiny) {
        s = t = 0.0;
        return;
    }
    if (a <= kTiny) {
        s = 0.0;
        t = Clamp01(f / e);
        return;
    }
    const double c = glm::dot(d1, r);
    if (e <= kTiny) {
        t = 0.0;
        s = Clamp01(-c / a);
        return;
    }
    const double b = glm::dot(d1, d2);
    const double denominator = a * e - b * b;
    s = denominator > kTiny ? Clamp01((b * f - c * e) / denominator) : 0.0;
    t = (b * s + f) / e;
    if (t < 0.0) {
        t = 0.0;
        s = Clamp01(-c / a);
    } else if (t > 1.0) {
        t = 1.0;
        s = Clamp01((b - c) / a);
    }
}

// Closest points between the segment a-b and the box of half sizes `half` about the origin. The
// squared distance to a convex set is convex along the segment, so a golden-section search finds
// its minimum; where it is flat (the segment runs along a face) any point of the flat part will do.
void SegmentToBox(const glm::dvec3& a, const glm::dvec3& b, const glm::dvec3& half, CoreContact& out) {
    const auto squaredGap = [&](double t) {
        const glm::dvec3 point = a + (b - a) * t;
        const glm::dvec3 gap = point - glm::clamp(point, -half, half);
        return glm::dot(gap, gap);
    };
    const double ratio = (std::sqrt(5.0) - 1.0) / 2.0;
    double low = 0.0;
    double high = 1.0;
    double left = high - ratio * (high - low);
    double right = low + ratio * (high - low);
    double leftGap = squaredGap(left);
    double rightGap = squaredGap(right);
    for (int i = 0; i < 40; ++i) { // narrows it to a few billionths of the segment
        if (leftGap <= rightGap) {
            high = right;
            right = left;
            rightGap = leftGap;
            left = high - ratio * (high - low);
            leftGap = squaredGap(left);
        } else {
            low = left;
            left = right;
            leftGap = rightGap;
            right = low + ratio * (high - low);
            rightGap = squaredGap(right);
        }
    }
    double t = (low + high) * 0.5;
    // The ends are where a search inside the interval never quite arrives.
    if (squaredGap(0.0) <= squaredGap(t)) {
        t = 0.0;
    }
    if (squaredGap(1.0) < squaredGap(t)) {
        t = 1.0;
    }
    out.onSegment = a + (b - a) * t;
    out.onCore = glm::clamp(out.onSegment, -half, half);
}

// Nearest points, in the shape's local space, between the segment a-b and the shape's core. False for
// shapes we never build.
bool SegmentToCore(const btCollisionShape& shape, const glm::dvec3& a, const glm::dvec3& b,
                   CoreContact& out) {
    switch (shape.getShapeType()) {
    case SPHERE_SHAPE_PROXYTYPE: {
        double s = 0.0;
        double t = 0.0;
        ClosestSegmentParameters(a, b, glm::dvec3(0.0), glm::dvec3(0.0), s, t);
        out.onSegment = a + (b - a) * s;
        out.onCore = glm::dvec3(0.0);
        out.rounding = static_cast<const btSphereShape&>(shape).getRadius();
        return true;
    }
    case CAPSULE_SHAPE_PROXYTYPE: {
        const auto& capsule = static_cast<const btCapsuleShape&>(shape);
        glm::dvec3 axis(0.0);
        axis[capsule.getUpAxis()] = capsule.getHalfHeight();
        double s = 0.0;
        double t = 0.0;
        ClosestSegmentParameters(a, b, -axis, axis, s, t);
        out.onSegment = a + (b - a) * s;
        out.onCore = -axis + 2.0 * axis * t;
        out.rounding = capsule.getRadius();
        return true;
    }
    case BOX_SHAPE_PROXYTYPE: {
        const auto& box = static_cast<const btBoxShape&>(shape);
        const btVector3 half = box.getHalfExtentsWithoutMargin();
        SegmentToBox(a, b, glm::dvec3(half.x(), half.y(), half.z()), out);
        out.rounding = box.getMargin();
        return true;
    }
    default:
        return false;
    }
}

// How the capsule around p1-p2 stands against a collision object, from its shape. False when the
// capsule's axis touches the shape's core: there the way out is not defined.
bool SeparationFrom(const btCollisionObject& object, const glm::vec3& p1, const glm::vec3& p2, float radius,
                    Separation& out) {
    const btTransform& pose = object.getWorldTransform();
    const btMatrix3x3& basis = pose.getBasis();
    glm::dmat3 turn(1.0);
    for (int column = 0; column < 3; ++column) {
        for (int row = 0; row < 3; ++row) {
            turn[column][row] = basis[row][column];
        }
    }
    const btVector3& origin = pose.getOrigin();
    const glm::dvec3 centre(origin.x(), origin.y(), origin.z());
    const glm::dmat3 inverse = glm::transpose(turn);
    CoreContact contact;
    if (!SegmentToCore(*object.getCollisionShape(), inverse * (glm::dvec3(p1) - centre),
                       inverse * (glm::dvec3(p2) - centre), contact)) {
        return false;
    }
    const glm::dvec3 apart = contact.onSegment - contact.onCore;
    const double length = glm::length(apart);
    if (length < 1e-9) {
        return false;
    }
    const glm::dvec3 normal = apart / length;
    out.distance = static_cast<float>(length - contact.rounding - std::max(radius, 0.0f));
    out.normal = glm::vec3(turn * normal);
    out.point = glm::vec3(turn * (contact.onCore + normal * contact.rounding) + centre);
    return true;
}

} // namespace

/// Bullet's world and the rules for which pairs collide.
struct PhysicsNative : btOverlapFilterCallback {
    PhysicsNative() { world.getPairCache()->setOverlapFilterCallback(this); }

    bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override {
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
        const Collider& collider = collider0 != nullptr ? *collider0 : *collider1;
        const auto& body =
            *static_cast<const Rigidbody*>((collider0 != nullptr ? object1 : object0)->getUserPointer());
        if (collider.IsTrigger() || &collider.GetSceneObject() == &body.GetSceneObject()) {
            return false;
        }
        // A dynamic body's own colliders follow it; the body itself is what others collide with.
        const Rigidbody* owner = collider.GetSceneObject().GetComponent<Rigidbody>();
        return owner == nullptr || !owner->IsActiveAndEnabled() || owner->IsKinematic();
    }

    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
    std::uint64_t colliderRevision = 1;
};

PhysicsWorld::PhysicsWorld() : native(std::make_unique<PhysicsNative>()) {
    native->world.setGravity(ToBullet(gravity));
    native->world.setForceUpdateAllAabbs(false);
    scratch.reserve(64);
    startOverlaps.reserve(64);
    candidates.reserve(64);
    triggerOverlaps.reserve(64);
}

PhysicsWorld::~PhysicsWorld() {
    for (Rigidbody* body : bodies) {
        if (body->native && body->native->body && body->native->body->isInWorld()) {
            native->world.removeRigidBody(body->native->body.get());
        }
        body->world = nullptr;
    }
    for (Collider* collider : colliders) {
        if (collider->native->inWorld) {
            native->world.removeCollisionObject(&collider->native->object);
            collider->native->inWorld = false;
        }
        collider->world = nullptr;
    }
}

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
            body->native->body->setGravity(body->useGravity ? ToBullet(value) : btVector3(0, 0, 0));
        }
    }
}

void PhysicsWorld::Add(Collider& collider) {
    if (collider.world == this) {
        return;
    }
    collider.world = this;
    if (!collider.native) {
        collider.native = std::make_unique<ColliderNative>();
        btCollisionObject& object = collider.native->object;
        object.setUserIndex(kColliderTag);
        object.setUserPointer(&collider);
        object.setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
    }
    colliders.push_back(&collider);
    collidersDirty = true;
    ++native->colliderRevision;
}

void PhysicsWorld::Remove(Collider& collider) {
    if (collider.world != this) {
        return;
    }
    if (collider.native->inWorld) {
        native->world.removeCollisionObject(&collider.native->object);
        collider.native->inWorld = false;
    }
    std::erase(colliders, &collider);
    collider.world = nullptr;
    ++native->colliderRevision;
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
    ++native->colliderRevision; // the pair rules of its object's colliders change
}

void PhysicsWorld::Remove(Rigidbody& body) {
    if (body.world != this) {
        return;
    }
    if (body.native->body) {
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

void PhysicsWorld::SyncCollider(Collider& collider) {
    ColliderNative& state = *collider.native;
    const Transform& transform = collider.GetTransform();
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
        state.shape = MakeShape(shape);
        state.built = shape;
        state.object.setCollisionShape(state.shape.get());
        ++native->colliderRevision;
    }
    if (reshaped || position != state.syncedPosition || rotation != state.syncedRotation) {
        state.object.setWorldTransform(btTransform(ToBullet(rotation), ToBullet(position)));
        state.syncedPosition = position;
        state.syncedRotation = rotation;
        if (state.inWorld) {
            native->world.updateSingleAabb(&state.object);
        }
    }
    if (!state.inWorld) {
        native->world.addCollisionObject(&state.object, kColliderGroup, kColliderGroup | kBodyGroup);
        state.inWorld = true;
    }
}

void PhysicsWorld::SyncTransforms() {
    if (!collidersDirty && Transform::ChangeCount() == syncedChanges) {
        return;
    }
    for (Collider* collider : colliders) {
        SyncCollider(*collider);
    }
    syncedChanges = Transform::ChangeCount();
    collidersDirty = false;
}

void PhysicsWorld::SortResults(std::vector<Collider*>& ioResults) const {
    std::sort(ioResults.begin(), ioResults.end(), [](const Collider* a, const Collider* b) {
        const auto objectA = a->GetSceneObject().InstanceId();
        const auto objectB = b->GetSceneObject().InstanceId();
        return objectA != objectB ? objectA < objectB : a->InstanceId() < b->InstanceId();
    });
    ioResults.erase(std::unique(ioResults.begin(), ioResults.end()), ioResults.end());
}

namespace {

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
    return OverlapCapsule(center, center, radius, outResults, mask, triggers);
}

bool PhysicsWorld::CheckSphere(const glm::vec3& center, float radius, LayerMask mask, TriggerQuery triggers) {
    return CheckCapsule(center, center, radius, mask, triggers);
}

int PhysicsWorld::OverlapBox(const glm::vec3& center, const glm::vec3& halfExtents,
                             std::vector<Collider*>& outResults, const glm::quat& rotation, LayerMask mask,
                             TriggerQuery triggers) {
    SyncTransforms();
    btBoxShape shape(ToBullet(glm::abs(halfExtents)));
    btCollisionObject query;
    query.setCollisionShape(&shape);
    query.setWorldTransform(btTransform(ToBullet(glm::normalize(rotation)), ToBullet(center)));
    scratch.clear();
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

void PhysicsWorld::FindNear(const glm::vec3& point1, const glm::vec3& point2, float radius,
                            const glm::vec3& travel, LayerMask mask, TriggerQuery triggers) {
    const QueryFilter filter{mask, triggers == TriggerQuery::Include};
    const glm::vec3 reach(std::max(radius, 0.0f) + kNearReach);
    const glm::vec3 low = glm::min(glm::min(point1, point2), glm::min(point1, point2) + travel) - reach;
    const glm::vec3 high = glm::max(glm::max(point1, point2), glm::max(point1, point2) + travel) + reach;
    candidates.clear();
    AabbCollector collector(filter, candidates);
    native->broadphase.aabbTest(ToBullet(low), ToBullet(high), collector);
    SortResults(candidates);
}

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
    const glm::vec3 far = glm::max(glm::abs(ToGlm(low) - origin), glm::abs(ToGlm(high) - origin));
    return glm::length(far) + 1.0f;
}

bool PhysicsWorld::CapsuleCast(const glm::vec3& point1, const glm::vec3& point2, float radius,
                               const glm::vec3& direction, RaycastHit& outHit, float maxDistance,
                               LayerMask mask, TriggerQuery triggers) {
    outHit = RaycastHit{};
    const float directionLength = glm::length(direction);
    if (directionLength < 1e-12f || !(maxDistance > 0.0f)) {
        return false;
    }
    SyncTransforms();
    const glm::vec3 unit = direction / directionLength;
    const float reach = glm::length(point2 - point1) * 0.5f + std::max(radius, 0.0f);
    const float length =
        std::isfinite(maxDistance) ? maxDistance : RayLength((point1 + point2) * 0.5f, maxDistance) + reach;

    FindNear(point1, point2, radius, unit * length, mask, triggers);
    float nearest = length;
    bool found = false;
    for (Collider* candidate : candidates) {
        Separation contact;
        float distance = 0.0f;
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
        const float approach = -glm::dot(unit, contact.normal);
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
    if (collider.world != this) {
        return false;
    }
    SyncTransforms();
    if (!collider.native->inWorld) {
        return false;
    }
    return SeparationFrom(collider.native->object, point1, point2, radius, outSeparation);
}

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
    outHit.distance = collector.m_closestHitFraction * length;
    outHit.collider = ColliderOf(collector.m_collisionObject);
    return true;
}

void PhysicsWorld::RebuildBodyShape(Rigidbody& body) {
    RigidbodyNative& state = *body.native;
    if (state.body && state.body->isInWorld()) {
        native->world.removeRigidBody(state.body.get());
    }
    state.body.reset();
    state.compound.reset();
    state.childShapes.clear();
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
        compound->addChildShape(
            btTransform(btQuaternion::getIdentity(), ToBullet(collider->Center() * scale)),
            state.childShapes.back().get());
    }
    if (state.childShapes.empty()) {
        return; // shapeless: moved by its velocity alone
    }
    btVector3 inertia(0, 0, 0);
    compound->calculateLocalInertia(body.mass, inertia);
    btRigidBody::btRigidBodyConstructionInfo info(body.mass, nullptr, compound.get(), inertia);
    info.m_startWorldTransform = btTransform(ToBullet(transform.Rotation()), ToBullet(transform.Position()));
    state.compound = std::move(compound);
    state.body = std::make_unique<btRigidBody>(info);
    btRigidBody& rigid = *state.body;
    rigid.setUserIndex(kBodyTag);
    rigid.setUserPointer(&body);
    rigid.setActivationState(DISABLE_DEACTIVATION);
    rigid.setFlags(rigid.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    if (body.freezeRotation) {
        rigid.setAngularFactor(0.0f);
    }
    native->world.addRigidBody(&rigid, kBodyGroup, kColliderGroup | kBodyGroup);
    rigid.setGravity(body.useGravity ? ToBullet(gravity) : btVector3(0, 0, 0));
    rigid.setLinearVelocity(ToBullet(body.velocity));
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
            state.writtenPosition = transform.Position();
            state.writtenRotation = transform.Rotation();
        } else if (!body->isKinematic) {
            if (body->useGravity) {
                body->velocity += gravity * step;
            }
            transform.SetPosition(transform.Position() + body->velocity * step);
        }
    }
}

void PhysicsWorld::FixedStep(float fixedDeltaTime) {
    SyncTransforms();
    for (std::size_t i = 0; i < bodies.size(); ++i) {
        SyncBody(*bodies[i]);
    }
    SyncTransforms();
    if (fixedDeltaTime > 0.0f) {
        native->world.stepSimulation(fixedDeltaTime, 0, fixedDeltaTime);
    }
    WriteBackBodies(fixedDeltaTime);
    SyncTransforms();
    UpdateTriggers();
}

void PhysicsWorld::UpdateTriggers() {
    triggerPairs.clear();
    for (Collider* trigger : colliders) {
        if (!trigger->IsTrigger() || !trigger->native->inWorld) {
            continue;
        }
        triggerOverlaps.clear();
        QueryFilter filter;
        filter.exclude = trigger;
        RunOverlap(native->world, trigger->native->object, filter, &triggerOverlaps);
        const bool triggerHasBody = HasRigidbody(*trigger);
        for (Collider* other : triggerOverlaps) {
            if (other->IsTrigger() && other->InstanceId() < trigger->InstanceId()) {
                continue; // two triggers: the pair is reported once, from the lower id
            }
            if (!triggerHasBody && !HasRigidbody(*other)) {
                continue;
            }
            TriggerPair pair;
            pair.trigger = trigger;
            pair.other = other;
            pair.key = (static_cast<std::int64_t>(trigger->InstanceId()) << 32) |
                       static_cast<std::uint32_t>(other->InstanceId());
            triggerPairs.push_back(std::move(pair));
        }
    }
    std::sort(triggerPairs.begin(), triggerPairs.end());

    // Walk both sorted lists: only now = enter, both = stay, only before = exit.
    std::size_t now = 0;
    std::size_t before = 0;
    while (now < triggerPairs.size() || before < previousTriggerPairs.size()) {
        const bool takeNow =
            before == previousTriggerPairs.size() ||
            (now < triggerPairs.size() && triggerPairs[now].key <= previousTriggerPairs[before].key);
        const bool takeBefore =
            now == triggerPairs.size() || (before < previousTriggerPairs.size() &&
                                           previousTriggerPairs[before].key <= triggerPairs[now].key);
        const TriggerPair& pair = takeNow ? triggerPairs[now] : previousTriggerPairs[before];
        const TriggerPhase phase = takeNow && takeBefore ? TriggerPhase::Stay
                                   : takeNow             ? TriggerPhase::Enter
                                                         : TriggerPhase::Exit;
        Collider* a = pair.trigger.Get();
        Collider* b = pair.other.Get();
        if (a != nullptr && b != nullptr) {
            DispatchTrigger(*a, *b, static_cast<int>(phase));
            if (pair.trigger.Get() != nullptr && pair.other.Get() != nullptr) {
                DispatchTrigger(*b, *a, static_cast<int>(phase));
            }
        }
        now += takeNow ? 1 : 0;
        before += takeBefore ? 1 : 0;
    }
    std::swap(triggerPairs, previousTriggerPairs);
}

void PhysicsWorld::DispatchTrigger(Collider& self, Collider& other, int phase) {
    const auto& components = self.GetSceneObject().Components();
    // Index loop: a handler may add components.
    for (std::size_t i = 0; i < components.size(); ++i) {
        Component* component = components[i].get();
        auto* listener = dynamic_cast<TriggerListener*>(component);
        if (listener == nullptr || !component->IsActiveAndEnabled()) {
            continue;
        }
        try {
            switch (static_cast<TriggerPhase>(phase)) {
            case TriggerPhase::Enter:
                listener->OnTriggerEnter(other);
                break;
            case TriggerPhase::Stay:
                listener->OnTriggerStay(other);
                break;
            case TriggerPhase::Exit:
                listener->OnTriggerExit(other);
                break;
            }
        } catch (const std::exception& error) {
            Log::Error(TypeName(typeid(*component)) + ".OnTrigger on " + self.GetSceneObject().Name() + ": " +
                       error.what());
        }
    }
}

} // namespace engine
