#pragma once

#include "actors/AttackTarget.h"
#include "actors/IAttackable.h"
#include "actors/IPausable.h"
#include "balloons/ActorData.h"
#include "balloons/BalloonState.h"
#include "kit/AIProperties.h"
#include "kit/PoolableObject.h"

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace engine {
class Animator;
class SphereCollider;
class Transform;
} // namespace engine

namespace game {

/// A balloon: steers itself towards the hero with the flock the manager feeds it, strikes the hero on
/// arrival, is knocked back by hits and pops when its health runs out (coins, score, removal 2 s later).
/// The kinds add the reactions that differ.
class BaseBalloon : public engine::Component, public IAttackable, public IPausable, public PoolableObject {
public:
    BaseBalloon() = default;
    BaseBalloon(const BaseBalloon& other) = default;

    /// The visible parts; shown on reset, hidden at the pop.
    std::vector<engine::Ref<engine::Transform>> _Visuals;
    /// [0] carries the pop's particle effect, [1] is the blast shape the pop scales.
    std::vector<engine::Ref<engine::Transform>> _BlastEffects;
    engine::Ref<engine::Animator> _Animator;
    /// Turns to face the direction of travel.
    engine::Ref<engine::Transform> _RotTransform;
    /// Aimed straight at the steering target; `_RotTransform` follows at a limited rate.
    engine::Ref<engine::Transform> _RotCursor;
    std::int32_t _Faction = 0;
    BalloonState _BalloonState = BalloonState::Frozen;
    BalloonState _PrevState = BalloonState::MovingToCustom;
    float _DropRadius = 2.0f;
    float _DropInnerRadius = 1.0f;
    /// It stays within this distance of the arena's centre (the origin) on x and z, pushed or steered.
    float _AreaHalfSize = std::numeric_limits<float>::infinity();
    bool _IsAttackable = true;
    ActorData _ActorData;
    AIProperties _AIProperties;

    glm::vec3 Velocity{0.0f};
    glm::vec3 NextVelocity{0.0f};
    glm::vec3 NextPosition{0.0f};
    /// Positions of flock mates nearer than the avoidance limit, listed by the manager's search of every
    /// pair (`BalloonManager::UpdateNeighbours`); the grid's search hands over their count and mean alone.
    std::vector<glm::vec3> OtherCollisionRisks;
    engine::Event<> OnMoveStart;
    engine::Event<> OnMoveStop;
    engine::Event<> OnAttack;

    // IPausable: a second freeze, or a thaw without a freeze, changes nothing.
    void OnFrozen() override;
    void OnDefrozen() override;
    bool IsFrozen() const { return isFrozen; }
    // IAttackable
    int GetFaction() override { return _Faction; }
    int GetUnitType() override { return _ActorData.UnitType; }
    bool IsAttackable() override { return _IsAttackable; }
    void SetFaction(int f) override { _Faction = f; }
    // PoolableObject
    void OnObjectReset() override;
    void OnObjectRecycle() override {}

    virtual void DropCoins(int num);
    /// While frozen, these only set the state the resume restores.
    virtual void MoveToCursor();
    virtual void MoveToCustom(const glm::vec3& position, float speed);

    BalloonState State() const { return _BalloonState; }
    /// Sets the level and refills the health at it: a balloon from the pool must not keep its old
    /// mission's health.
    void SetLevel(int l) {
        _ActorData.Level = l;
        _ActorData.RecoverHealth();
    }
    /// Whom it chases and strikes.
    void SetTarget(const AttackTarget& inTarget) { target = inTarget; }
    const glm::vec3& LastAvgPosition() const { return lastAvgPosition; }
    const glm::vec3& CustomPosition() const { return customPosition; }
    /// Stores what the manager feeds every frame.
    void UpdateMovement(const glm::vec3& cursorPosition, const glm::vec3& avgVelocity,
                        const glm::vec3& avgPosition);
    /// A coin drop offset: each axis in [`_DropInnerRadius`, `_DropRadius`], sign by a coin toss.
    glm::vec3 GetRandomPosInsideRadius();
    /// (false, zero) without risks; else (true, mean of the risks minus the own position), as the
    /// manager's search found them this frame.
    std::pair<bool, glm::vec3> CheckOtherCollision() const;
    /// Takes the manager's findings of the frame `frame`: the flock mates nearer than the avoidance
    /// limit, their number and their mean minus the own position.
    void SetNeighbours(std::int32_t count, const glm::vec3& meanOffset, std::uint64_t frame) {
        neighbourCount = count;
        neighbourOffset = meanOffset;
        neighbourFrame = frame;
    }
    std::int32_t NeighbourCount() const { return neighbourCount; }
    std::uint64_t NeighbourFrame() const { return neighbourFrame; }
    /// Its place in the manager's snapshot, set by the manager each frame.
    std::size_t FlockIndex() const { return flockIndex; }
    void SetFlockIndex(std::size_t index) { flockIndex = index; }
    /// Whether its update steers it by its flock mates this frame, standing at `position`: moving to the
    /// hero and not yet within striking distance.
    bool SteersFrom(const glm::vec3& position) const;
    static glm::vec3 GetAveragePosition(const std::vector<glm::vec3>& list);
    /// Whether obstacles lie in the near and the far look-ahead spheres.
    std::pair<bool, bool> CheckObstacles(const glm::vec3& velocity, float deltaTime) const;
    /// Turns `_RotTransform` towards the world point `direction` at `RotationSpeed`, about the vertical:
    /// the balloon's own object never turns and its steering stays on the ground plane, so both nodes are
    /// set by their heading alone, without reading their world poses or taking angles.
    void RotateTowards(const glm::vec3& direction, float deltaTime);
    /// Arrival and strike at the hero, or the steering forces towards it.
    void UpdateForces(BalloonState finalState);

    void Awake() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;
    auto Refs() { return std::tie(_Visuals, _BlastEffects, _Animator, _RotTransform, _RotCursor); }

protected:
    /// What every kind does when hit: a knock-back while health is left, else the pop with `coins` coins.
    void TakeHit(std::int64_t delta, const glm::vec3& moveVec, int coins);
    /// Kept by the kinds: the running pop animation is played on `_BlastEffects[1]`.
    virtual void PlayPopAnim();
    /// `position` moved onto the balloon's area.
    glm::vec3 KeepInArea(glm::vec3 position) const;

    engine::Ref<engine::SphereCollider> sizeCollider;
    glm::vec3 lastCursorPosition{0.0f};
    AttackTarget target;
    glm::vec3 lastAvgVelocity{0.0f};
    glm::vec3 lastAvgPosition{0.0f};
    bool isMoving = false;
    glm::vec3 customPosition{0.0f};
    float customSpeed = 1.0f;
    /// Between `OnFrozen` and `OnDefrozen`; `_BalloonState` also starts out `Frozen` before the first spawn.
    bool isFrozen = false;
    std::int32_t neighbourCount = 0;
    glm::vec3 neighbourOffset{0.0f};
    std::uint64_t neighbourFrame = 0;
    std::size_t flockIndex = 0;
    /// `_RotTransform`'s heading on the ground (x, z), a unit direction, and the turn per step with its
    /// cosine and sine, kept while the step stays the same.
    glm::vec2 bodyHeading{0.0f, 1.0f};
    float turnStep = -1.0f;
    float turnCos = 1.0f;
    float turnSin = 0.0f;
};

} // namespace game
