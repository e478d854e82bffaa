#include "balloons/BalloonManager.h"

#include "balloons/BaseBalloon.h"
#include "balloons/OCBalloon.h"
#include "kit/BusMessages.h"
#include "kit/MessageBus.h"
#include "kit/RandomUtils.h"
#include "progression/MissionDataManager.h"

#include "engine/core/Errors.h"
#include "engine/core/SceneObject.h"

#include <string>

namespace game {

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
    if (static_cast<std::int64_t>(boids.size()) >= _MaxNum) {
        return;
    }
    glm::vec3 sumVel(0.0f);
    glm::vec3 sumPos(0.0f);
    for (int i = 0; i < num; ++i) {
        BaseBalloon& balloon = AddBoid(unitType);
        sumVel += balloon.Velocity;
        sumPos += balloon.GetTransform().Position();
    }
    CalculateAvgs(sumVel, sumPos);
}

void BalloonManager::AddBoidsUntil(int unitType, int keepNum) {
    if (static_cast<std::int64_t>(boids.size()) >= _MaxNum) {
        return;
    }
    glm::vec3 sumVel(0.0f);
    glm::vec3 sumPos(0.0f);
    while (static_cast<std::int64_t>(boids.size()) < keepNum) {
        BaseBalloon& balloon = AddBoid(unitType);
        sumVel += balloon.Velocity;
        sumPos += balloon.GetTransform().Position();
    }
    CalculateAvgs(sumVel, sumPos);
}

BaseBalloon& BalloonManager::AddBoid(int unitType) {
    engine::SceneObject* object = OCBalloon::Instance().GetByUnitType(unitType);
    BaseBalloon* balloon = object != nullptr ? object->GetComponent<BaseBalloon>() : nullptr;
    if (balloon == nullptr) {
        throw engine::ArgumentError("No balloon pool serves unit type " + std::to_string(unitType),
                                    "unitType");
    }
    Register(*balloon);
    balloon->SetLevel(MissionDataManager::Instance().CurrentMission());
    balloon->SetTarget(target);
    const glm::vec3 centre = GetTransform().Position();
    glm::vec3 position = centre + GetRandomPosInsideRadius();
    position.y = centre.y;
    balloon->GetTransform().SetPosition(position);
    balloon->MoveToCursor();
    OnBoidAdded.Invoke(*balloon);
    return *balloon;
}

void BalloonManager::SetTarget(const AttackTarget& inTarget) {
    target = inTarget;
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
    const glm::vec3 centre = GetTransform().Position();
    for (BaseBalloon* balloon : boidsList) {
        glm::vec3 position = centre + GetRandomPosInsideRadius();
        position.y = centre.y;
        balloon->GetTransform().SetPosition(position);
    }
}

glm::vec3 BalloonManager::GetRandomPosInsideRadius() const {
    const glm::vec2 offset = RandomUtils::RandomInsideRadius(_BirthInnerRadius, _BirthRadius);
    return {offset.x, 0.0f, offset.y};
}

void BalloonManager::UpdateNeighbours(BaseBalloon& self) {
    FlockNeighbours::UpdateOne(self, boidsList, _AIProperties.OtherAvoidanceLimit);
}

void BalloonManager::UpdateAllNeighbours() {
    neighbours.UpdateAll(boidsList, _AIProperties.OtherAvoidanceLimit);
}

void BalloonManager::Update() {
    if (isFrozen) {
        return;
    }
    if (isDataDirty) {
        UpdateBoidsData();
    }
    if (_UseSpatialGrid) {
        UpdateAllNeighbours();
    }
    const glm::vec3 cursor = GetTransform().Position();
    for (BaseBalloon* balloon : boidsList) {
        if (!_UseSpatialGrid) {
            UpdateNeighbours(*balloon);
        }
        balloon->UpdateMovement(cursor, avgVelocity, avgPosition);
    }
}

void BalloonManager::LateUpdate() {
    if (!isFrozen) {
        AverageSnapshot();
    }
}

} // namespace game
