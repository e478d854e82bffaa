#pragma once

#include "actors/AttackTarget.h"
#include "actors/IPausable.h"
#include "kit/AIProperties.h"
#include "kit/FlockRegistry.h"
#include "kit/SceneSingleton.h"

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/Camera.h"

#include <cstdint>
#include <limits>

#include <glm/vec3.hpp>

namespace game {

class BaseBalloon;

/// The living balloons of a run: spawns them on a ring around its own object (where the floor is, off
/// obstacles and out of sight), keeps them by instance id, returns them to their pools when they have
/// popped, and feeds each one every frame its close flock mates and the flock's average position.
class BalloonManager : public SceneSingleton<BalloonManager>,
                       public IPausable,
                       public FlockRegistry<BaseBalloon> {
public:
    /// Outer and inner radius of the spawn ring.
    float _BirthRadius = 3.0f;
    float _BirthInnerRadius = 1.5f;
    /// Balloons are born within this distance of the manager on x and z (the floor between the walls,
    /// less a body), with no collider of `_BirthBlockers` in the body sphere of `_BirthBodyRadius` at
    /// `_BirthBodyHeight`, and out of `_SightCamera`'s view. Unset, anywhere on the ring.
    float _BirthHalfSize = std::numeric_limits<float>::infinity();
    engine::LayerMask _BirthBlockers = 0;
    float _BirthBodyRadius = 0.55f;
    float _BirthBodyHeight = 0.7f;
    engine::Ref<engine::Camera> _SightCamera;
    /// Cap on registered balloons, tested before each batch.
    std::int32_t _MaxNum = 100;
    /// Only `OtherAvoidanceLimit` is read here.
    AIProperties _AIProperties;
    /// Find neighbours through a grid instead of testing every pair; their counts and means are the same.
    bool _UseSpatialGrid = true;

    /// Raised when a balloon is registered, and when one pops.
    engine::Event<BaseBalloon&> OnBoidAdded;
    engine::Event<BaseBalloon&> OnBoidPopped;
    /// Raised for every hit a balloon takes, the popping one included, with its damage.
    engine::Event<BaseBalloon&, std::int64_t> OnBoidHit;

    bool IsFrozen() const { return isFrozen; }

    void AddBoids(int unitType, int num);
    BaseBalloon& AddBoid(int unitType);
    /// Whom the balloons chase and strike: every balloon spawned from now on, and those in the arena.
    void SetTarget(const AttackTarget& inTarget);
    /// Returns a registered balloon to its pool; an unknown id is ignored.
    void RemoveBoid(std::int32_t instanceID);
    void RelocateBoids();
    glm::vec3 GetRandomPosInsideRadius() const;
    /// A spawn point: the first ring draw on the floor, off the blockers and out of sight; when none of 64
    /// draws is out of sight, the one on the floor farthest from the target; when none is even on the
    /// floor (an arena of obstacles), the last draw moved onto it.
    glm::vec3 GetBirthPosition() const;
    /// Whether a balloon's body at `position` would show on the sight camera's picture (false without one).
    bool InSight(const glm::vec3& position) const;
    using FlockRegistry::UpdateBoidsData;
    /// Refills `self`'s collision risks by testing every other balloon of the snapshot, and hands it their
    /// count and mean.
    void UpdateNeighbours(BaseBalloon& self);
    /// Hands every balloon that steers by its flock mates this frame their count and mean, summed
    /// through a grid over the snapshot's positions without listing them: the same count and mean
    /// `UpdateNeighbours` gives. Balloons that strike, are knocked back or frozen are skipped.
    void UpdateAllNeighbours();
    /// Hands `balloon` its flock mates' count and mean now, by the search in use.
    void FillNeighbours(BaseBalloon& balloon);
    /// Counts the manager's updates: a balloon's findings from another frame are out of date.
    std::uint64_t NeighbourFrame() const { return neighbourFrame; }

    void OnFrozen() override { isFrozen = true; }
    void OnDefrozen() override { isFrozen = false; }

    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    bool OnBirthFloor(const glm::vec3& position) const;

    /// Hands the balloon at `index` of the last grid build its mates' count and mean.
    void SumNeighbours(BaseBalloon& balloon, std::size_t index);

    AttackTarget target;
    bool isFrozen = false;
    std::uint64_t neighbourFrame = 0;
};

} // namespace game
