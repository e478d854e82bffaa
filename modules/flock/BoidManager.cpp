/*
 * Keeps a flock running by taking boids from the pool, registering them and giving them their
 * settings, their cursor and a start position. Every frame the snapshot list is renewed if it is
 * dirty, then each boid gets its close flock mates, the manager's position and the flock averages.
 * LateUpdate averages after that pass, so the boids steer in Update by averages worked out
 * earlier.
 */
#include "flock/BoidManager.h"

#include "actors/IVelocityObject.h"
#include "kit/RandomUtils.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>

namespace game {

// Takes absolute values so a mirrored parent still gives a positive size: a world scale of (1, -2,
// 0.5) yields 2. With neither a set parent nor a transform parent the scale is 1.
float BoidManager::ParentScale() const {
    const engine::Transform* parent = _Parent.Get();
    if (parent == nullptr) {
        parent = GetTransform().Parent();
    }
    if (parent == nullptr) {
        return 1.0f;
    }
    const glm::vec3 s = parent->LossyScale();
    return std::max({std::abs(s.x), std::abs(s.y), std::abs(s.z)});
}

// The first match in component order wins. With none the result is null, and the boids are then
// enlisted without a cursor.
IVelocityObject* BoidManager::OwnCursor() const {
    for (const auto& component : GetSceneObject().Components()) {
        if (auto* cursor = dynamic_cast<IVelocityObject*>(component.get())) {
            return cursor;
        }
    }
    return nullptr;
}

Boid& BoidManager::Enlist(Boid& boid, const glm::vec3& position) {
    Register(boid);
    boid.SetAIProperties(_AIProperties).SetCursor(OwnCursor());
    boid.GetTransform().SetPosition(position);
    return boid;
}

Boid& BoidManager::AddBoid() {
    const glm::vec3 own = GetTransform().Position();
    glm::vec3 position = own + GetRandomPosInsideRadius();
    position.y = own.y;
    return Enlist(GetOneComponent(), position);
}

Boid& BoidManager::AddBoid(const glm::vec3& pos) {
    return Enlist(GetOneComponent(), glm::vec3(pos.x, GetTransform().Position().y, pos.z));
}

void BoidManager::AddBoidsUntil(int keepNum) {
    glm::vec3 sumVel(0.0f);
    glm::vec3 sumPos(0.0f);
    // The size is compared as a signed number, so a negative `keepNum` adds nothing instead of
    // turning into a huge unsigned limit.
    while (static_cast<std::int64_t>(boids.size()) < keepNum) {
        Boid& boid = AddBoid();
        sumVel += boid.Velocity;
        sumPos += boid.GetTransform().Position();
    }
    CalculateAvgs(sumVel, sumPos);
}

void BoidManager::RemoveBoid(std::int32_t instanceID) {
    Unregister(instanceID, [this](Boid& boid) { ReturnOne(boid.GetSceneObject()); });
}

void BoidManager::RelocateBoids() {
    for (Boid* boid : boidsList) {
        const glm::vec3 own = GetTransform().Position();
        glm::vec3 position = own + GetRandomPosInsideRadius();
        position.y = own.y;
        boid->GetTransform().SetPosition(position);
    }
}

// x and z are drawn separately and may each change sign, so spawn points fill four squares, one
// per quadrant, rather than a ring. With the default 1.5 and 3, the distance from the manager runs
// from about 2.12 to 4.24.
glm::vec3 BoidManager::GetRandomPosInsideRadius() const {
    float x = RandomUtils::Range(_BirthInnerRadius, _BirthRadius);
    float z = RandomUtils::Range(_BirthInnerRadius, _BirthRadius);
    if (RandomUtils::TestRange(50, 0, 100, false)) {
        x = -x;
    }
    if (RandomUtils::TestRange(50, 0, 100, false)) {
        z = -z;
    }
    return {x, 0.0f, z};
}

// `callback` is taken by value so that the coroutine holds its own copy while it waits; a
// reference could outlive the caller's object.
engine::Routine BoidManager::WaitAndExec(float delay, std::function<void()> callback) {
    co_await engine::WaitForSeconds(delay);
    if (callback) {
        callback();
    }
    co_await engine::WaitForFrame();
}

void BoidManager::UpdateNeighbours(Boid& self) {
    FlockNeighbours::UpdateOne(self, boidsList, _AIProperties.OtherAvoidanceLimit);
}

void BoidManager::UpdateAllNeighbours() {
    neighbours.UpdateAll(boidsList, _AIProperties.OtherAvoidanceLimit);
}

void BoidManager::Start() {
    glm::vec3 sumVel(0.0f);
    glm::vec3 sumPos(0.0f);
    for (int i = 0; i < _BoidsNum; ++i) {
        Boid& boid = AddBoid();
        sumVel += boid.Velocity;
        sumPos += boid.GetTransform().Position();
    }
    CalculateAvgs(sumVel, sumPos);
    UpdateBoidsData();
}

void BoidManager::Update() {
    // Must come before the passes below, since both the neighbour search and the movement loop
    // walk `boidsList`.
    if (isDataDirty) {
        UpdateBoidsData();
    }
    // The grid sees the positions at the start of the update; a pairwise pass would also see the
    // ground nudges of the boids before it (vertical, a fraction of a millimetre).
    if (_UseSpatialGrid) {
        UpdateAllNeighbours();
    }
    const glm::vec3 cursorPosition = GetTransform().Position();
    for (Boid* boid : boidsList) {
        if (!_UseSpatialGrid) {
            UpdateNeighbours(*boid);
        }
        boid->UpdateMovement(cursorPosition, avgVelocity, avgPosition);
    }
}

void BoidManager::LateUpdate() {
    AverageSnapshot();
}

} // namespace game
