#pragma once

#include "actors/AttackTarget.h"
#include "actors/IPausable.h"
#include "kit/AIProperties.h"
#include "kit/FlockRegistry.h"
#include "kit/SceneSingleton.h"

#include "engine/core/Event.h"

#include <cstdint>

#include <glm/vec3.hpp>

namespace game {

class BaseBalloon;

/// The living balloons of a run: spawns them on a ring around its own object, keeps them by instance id,
/// returns them to their pools when they have popped, and feeds each one every frame its close flock
/// mates and the flock's average position.
class BalloonManager : public SceneSingleton<BalloonManager>,
                       public IPausable,
                       public FlockRegistry<BaseBalloon> {
public:
    /// Outer and inner radius of the spawn ring.
    float _BirthRadius = 3.0f;
    float _BirthInnerRadius = 1.5f;
    /// Cap on registered balloons, tested before each batch.
    std::int32_t _MaxNum = 100;
    /// Only `OtherAvoidanceLimit` is read here.
    AIProperties _AIProperties;
    /// Find neighbours through a grid instead of testing every pair; the lists are the same.
    bool _UseSpatialGrid = true;

    /// Raised when a balloon is registered, and when one pops.
    engine::Event<BaseBalloon&> OnBoidAdded;
    engine::Event<BaseBalloon&> OnBoidPopped;
    /// Raised for every hit a balloon takes, the popping one included, with its damage.
    engine::Event<BaseBalloon&, std::int64_t> OnBoidHit;

    bool IsFrozen() const { return isFrozen; }

    void AddBoids(int unitType, int num);
    void AddBoidsUntil(int unitType, int keepNum);
    BaseBalloon& AddBoid(int unitType);
    /// Whom the balloons chase and strike: every balloon spawned from now on, and those in the arena.
    void SetTarget(const AttackTarget& inTarget);
    /// Returns a registered balloon to its pool; an unknown id is ignored.
    void RemoveBoid(std::int32_t instanceID);
    using FlockRegistry::CalculateAvgs;
    void RelocateBoids();
    glm::vec3 GetRandomPosInsideRadius() const;
    using FlockRegistry::UpdateBoidsData;
    /// Refills `self`'s collision risks by testing every other balloon of the snapshot.
    void UpdateNeighbours(BaseBalloon& self);
    /// Refills every balloon's collision risks through the grid, with the lists `UpdateNeighbours` gives.
    void UpdateAllNeighbours();

    void OnFrozen() override { isFrozen = true; }
    void OnDefrozen() override { isFrozen = false; }

    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    AttackTarget target;
    bool isFrozen = false;
};

} // namespace game
