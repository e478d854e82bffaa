/*
 * Spawns balloons from their pools, keeps them registered and supplies what they steer by. In each
 * unfrozen frame `Update` refreshes the snapshot if it is dirty, finds the flock mates and then
 * hands every balloon the cursor and the averages, while `LateUpdate` takes the averages anew for
 * the next frame. The registry is keyed by instance id; the per-frame loops use the snapshot list,
 * whose order the neighbour grid shares. `neighbourFrame` stamps each finding so that a balloon
 * can tell whether it is current.
 */
#include "balloons/BalloonManager.h"

#include "balloons/BaseBalloon.h"
#include "balloons/OCBalloon.h"
#include "kit/BusMessages.h"
#include "kit/MessageBus.h"
#include "kit/RandomUtils.h"
#include "kit/SpatialGrid.h"
#include "progression/MissionDataManager.h"

#include "engine/core/Errors.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Physics.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <glm/geometric.hpp>
#include <glm/mat4x4.hpp>

namespace game {

namespace {

// Draws of the ring tried for a spawn point out of sight. On the shipped arena at least three in ten are,
// wherever the hero stands, so the fallback all but never happens.
constexpr int BirthDraws = 64;
// Room kept around a newborn body: collision shapes round their corners a little.
constexpr float BirthClearance = 0.05f;

} // namespace

void BalloonManager::Awake() {
    SubscribePause(*this);
}

void BalloonManager::OnDestroy() {
    UnsubscribePause(*this);
}

void BalloonManager::Start() {
    UpdateBoidsData();
}

void BalloonManager::AddBoids(int unitType, int num) {
    // The cap is tested once for the batch: with 99 balloons and a cap of 100, a batch of 10 still
    // brings the count to 109.
    if (static_cast<std::int64_t>(boids.size()) >= _MaxNum) {
        return;
    }
    for (int i = 0; i < num; ++i) {
        AddBoid(unitType);
    }
    // The wave joins the flock's averages at once, not only at the next late update.
    AverageRegistered();
}

BaseBalloon& BalloonManager::AddBoid(int unitType) {
    engine::SceneObject* object = OCBalloon::Instance().GetByUnitType(unitType);
    // A missing pool object and an object without a balloon component end in the same error,
    // before anything is registered.
    BaseBalloon* balloon = object != nullptr ? object->GetComponent<BaseBalloon>() : nullptr;
    if (balloon == nullptr) {
        throw engine::ArgumentError("No balloon pool serves unit type " + std::to_string(unitType),
                                    "unitType");
    }
    Register(*balloon);
    balloon->SetLevel(MissionDataManager::Instance().CurrentMission());
    balloon->SetTarget(target);
    balloon->GetTransform().SetPosition(GetBirthPosition());
    balloon->MoveToCursor();
    // Raised last, so that listeners find the balloon with its level, target and position set.
    OnBoidAdded.Invoke(*balloon);
    return *balloon;
}

void BalloonManager::SetTarget(const AttackTarget& inTarget) {
    target = inTarget;
    // Goes through the registry and not the snapshot, which may wait for the next `Update` to be
    // refreshed.
    for (auto& [id, balloon] : boids) {
        if (BaseBalloon* present = balloon.Get()) {
            present->SetTarget(target);
        }
    }
}

void BalloonManager::RemoveBoid(std::int32_t instanceID) {
    Unregister(instanceID, [](BaseBalloon& balloon) {
        OCBalloon::Instance().ReturnByUnitType(balloon.GetUnitType(), balloon.GetSceneObject());
    });
}

void BalloonManager::RelocateBoids() {
    // Changes positions only; each balloon gets a draw of its own and keeps its state, target and
    // health.
    for (BaseBalloon* balloon : boidsList) {
        balloon->GetTransform().SetPosition(GetBirthPosition());
    }
}

glm::vec3 BalloonManager::GetRandomPosInsideRadius() const {
    const glm::vec2 offset = RandomUtils::RandomInsideRadius(_BirthInnerRadius, _BirthRadius);
    return {offset.x, 0.0f, offset.y};
}

glm::vec3 BalloonManager::GetBirthPosition() const {
    const glm::vec3 centre = GetTransform().Position();
    const engine::SceneObject* hero = target.Object();
    glm::vec3 position = centre;
    glm::vec3 farthest = centre;
    // A negative distance means that no draw has reached the floor yet. Without a hero each
    // distance is 0, which still beats -1, so the first point on the floor is kept.
    float farthestDistance = -1.0f;
    for (int draw = 0; draw < BirthDraws; ++draw) {
        position = centre + GetRandomPosInsideRadius();
        position.y = centre.y;
        if (!OnBirthFloor(position)) {
            continue;
        }
        if (!InSight(position)) {
            return position;
        }
        const float distance =
            hero != nullptr ? glm::distance(hero->GetTransform().Position(), position) : 0.0f;
        if (distance > farthestDistance) {
            farthest = position;
            farthestDistance = distance;
        }
    }
    if (farthestDistance >= 0.0f) {
        return farthest;
    }
    // Moves the last draw to the nearest edge: with the centre at 0 and a half size of 5, x = 7
    // becomes 5. An infinite half size changes nothing.
    position.x = std::clamp(position.x, centre.x - _BirthHalfSize, centre.x + _BirthHalfSize);
    position.z = std::clamp(position.z, centre.z - _BirthHalfSize, centre.z + _BirthHalfSize);
    return position;
}

bool BalloonManager::OnBirthFloor(const glm::vec3& position) const {
    const glm::vec3 centre = GetTransform().Position();
    if (std::abs(position.x - centre.x) > _BirthHalfSize ||
        std::abs(position.z - centre.z) > _BirthHalfSize) {
        return false;
    }
    // An empty mask skips the physics query. With the default sizes the sphere has a radius of
    // 0.55 + 0.05 = 0.6 at height 0.7, so it ends 0.1 above the tested position and a floor at
    // that height does not touch it.
    return _BirthBlockers == 0 ||
           !engine::Physics::CheckSphere(position + glm::vec3(0.0f, _BirthBodyHeight, 0.0f),
                                         _BirthBodyRadius + BirthClearance, _BirthBlockers);
}

bool BalloonManager::InSight(const glm::vec3& position) const {
    const engine::Camera* camera = _SightCamera.Get();
    if (camera == nullptr) {
        return false;
    }
    // The body sphere against the four side planes of the view, taken from the rows of projection x view.
    const glm::mat4 m = camera->ProjectionMatrix(camera->Aspect()) * camera->ViewMatrix();
    const glm::vec4 centre(position + glm::vec3(0.0f, _BirthBodyHeight, 0.0f), 1.0f);
    // glm stores columns first, so taking element 3 of each column gives the matrix's last row.
    const glm::vec4 w(m[0][3], m[1][3], m[2][3], m[3][3]);
    // Row 0 gives the left and right planes, row 1 the bottom and top ones; near and far are not
    // tested.
    for (int row = 0; row < 2; ++row) {
        const glm::vec4 r(m[0][row], m[1][row], m[2][row], m[3][row]);
        for (const glm::vec4& plane : {w + r, w - r}) {
            // The planes are not normalised, so the radius is scaled by the normal's length
            // instead. The body is out of sight once it lies wholly beyond one plane; a body that
            // merely crosses an edge still counts as seen.
            if (glm::dot(plane, centre) < -_BirthBodyRadius * glm::length(glm::vec3(plane))) {
                return false;
            }
        }
    }
    // Behind the camera is out of sight too.
    return glm::dot(w, centre) > 0.0f;
}

void BalloonManager::UpdateNeighbours(BaseBalloon& self) {
    const float limit = _AIProperties.OtherAvoidanceLimit;
    FlockNeighbours::UpdateOne(self, boidsList, limit);
    // Every risk passes the same test again, so this sums exactly the list.
    const NearSum sum =
        SpatialGrid::SumNearEveryPoint(self.OtherCollisionRisks, self.GetTransform().Position(), -1, limit);
    // The frame number marks the result as current, which spares the balloon another search in its
    // own update.
    self.SetNeighbours(sum.count, sum.MeanOffset(limit), neighbourFrame);
}

void BalloonManager::SumNeighbours(BaseBalloon& balloon, std::size_t index) {
    const float limit = _AIProperties.OtherAvoidanceLimit;
    const NearSum sum = neighbours.SumNear(index);
    balloon.SetNeighbours(sum.count, sum.MeanOffset(limit), neighbourFrame);
}

void BalloonManager::UpdateAllNeighbours() {
    // The grid is built from `boidsList` itself, so index i means the same balloon in both.
    neighbours.Build(boidsList, _AIProperties.OtherAvoidanceLimit);
    const std::span<const glm::vec3> positions = neighbours.Positions();
    for (std::size_t i = 0; i < boidsList.size(); ++i) {
        BaseBalloon& balloon = *boidsList[i];
        // Set for skipped balloons too: one that starts steering later in the frame needs its
        // index in `FillNeighbours`.
        balloon.SetFlockIndex(i);
        if (balloon.SteersFrom(positions[i])) {
            SumNeighbours(balloon, i);
        }
    }
}

void BalloonManager::FillNeighbours(BaseBalloon& balloon) {
    const std::size_t index = balloon.FlockIndex();
    // The stored index may come from an older snapshot, so it is used only if that slot still
    // holds this very balloon. Otherwise the pairwise search answers, which needs no index.
    if (_UseSpatialGrid && index < neighbours.Positions().size() && index < boidsList.size() &&
        boidsList[index] == &balloon) {
        SumNeighbours(balloon, index);
    } else {
        UpdateNeighbours(balloon);
    }
}

void BalloonManager::Update() {
    if (isFrozen) {
        return;
    }
    if (isDataDirty) {
        UpdateBoidsData();
    }
    // Advanced before the search, so that this frame's findings carry the new number and older
    // ones count as out of date.
    ++neighbourFrame;
    if (_UseSpatialGrid) {
        UpdateAllNeighbours();
    }
    const glm::vec3 cursor = GetTransform().Position();
    for (BaseBalloon* balloon : boidsList) {
        // Without the grid every balloon is searched for here, whether it steers or not.
        if (!_UseSpatialGrid) {
            UpdateNeighbours(*balloon);
        }
        balloon->UpdateMovement(cursor, avgVelocity, avgPosition);
    }
}

void BalloonManager::LateUpdate() {
    // A freeze keeps the last averages, which the first `Update` after the resume hands out.
    if (!isFrozen) {
        AverageSnapshot();
    }
}

} // namespace game
