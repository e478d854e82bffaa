/*
 * Runs one balloon as a small state machine. `Update` decides: it chases the target, strikes on
 * arrival and ends a knock-back, while `LateUpdate` carries out the movement that the state and
 * `NextVelocity` ask for. The manager supplies the flock's averages and neighbour findings
 * beforehand, and `UpdateForces` turns them into `NextVelocity`. Hits enter through `TakeHit`,
 * which either knocks the balloon back or pops it and schedules its removal. A freeze parks the
 * state in `_PrevState`, and orders given meanwhile are written there.
 */
#include "balloons/BaseBalloon.h"

#include "balloons/BalloonManager.h"
#include "kit/BusMessages.h"
#include "kit/FlockSteering.h"
#include "kit/MessageBus.h"
#include "kit/RandomUtils.h"
#include "kit/SceneObjectExt.h"
#include "kit/VectorMath.h"
#include "pickups/OCPickables.h"
#include "progression/MissionDataManager.h"
#include "progression/SkillDataManager.h"
#include "sound/SoundManager.h"

#include "engine/anim/Animator.h"
#include "engine/core/MathUtil.h"
#include "engine/core/PortableMath.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Tweens.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

namespace game {

namespace {

/// The rotation about the vertical that turns +z to `heading`, a unit direction on the ground (x, z):
/// the half-way vector's quaternion, without angles.
glm::quat HeadingRotation(const glm::vec2& heading) {
    // For a turn by angle a, the quaternion (cos a/2, sin a/2) points the same way as (1 + cos a,
    // sin a), and `heading` holds the sine in x and the cosine in y. Heading (1, 0) gives w = 1
    // and length 1.414, so both parts are 0.707: a quarter turn.
    const float w = 1.0f + heading.y;
    // Facing straight back both parts are close to 0 and the division below would fail.
    if (w < 1e-6f) {
        return {0.0f, 0.0f, 1.0f, 0.0f}; // half a turn
    }
    const float length = std::sqrt(w * w + heading.x * heading.x);
    return {w / length, 0.0f, heading.x / length, 0.0f};
}

} // namespace

void BaseBalloon::Awake() {
    sizeCollider = GetComponent<engine::SphereCollider>();
    SubscribePause(*this);
}

void BaseBalloon::OnDestroy() {
    UnsubscribePause(*this);
}

void BaseBalloon::OnFrozen() {
    // A second freeze would remember `Frozen` as the state to go back to, and the balloon would never move
    // again.
    if (isFrozen) {
        return;
    }
    isFrozen = true;
    _PrevState = _BalloonState;
    _BalloonState = BalloonState::Frozen;
}

void BaseBalloon::OnDefrozen() {
    if (!isFrozen) {
        return;
    }
    isFrozen = false;
    // This may differ from the state at the freeze, because move orders taken meanwhile have
    // replaced it.
    _BalloonState = _PrevState;
}

void BaseBalloon::OnObjectReset() {
    // Undoes what a pop in `TakeHit` switched off, so that a reused balloon can be seen and hit
    // again.
    _IsAttackable = true;
    for (auto& visual : _Visuals) {
        if (engine::Transform* transform = visual.Get()) {
            transform->GetSceneObject().SetActive(true);
        }
    }
}

void BaseBalloon::MoveToCursor() {
    // Frozen, the balloon keeps still and takes up the new state when the game goes on.
    if (isFrozen) {
        _PrevState = BalloonState::MovingToCursor;
        return;
    }
    _BalloonState = BalloonState::MovingToCursor;
}

void BaseBalloon::MoveToCustom(const glm::vec3& position, float speed) {
    // The goal must lie inside the area: `LateUpdate` clamps every step, so a goal outside might
    // never be reached and the balloon would stay in this state.
    customPosition = KeepInArea(position);
    customSpeed = speed;
    // A knock-back taken while frozen waits for the resume, as a cooldown does.
    if (isFrozen) {
        _PrevState = BalloonState::MovingToCustom;
        return;
    }
    _PrevState = _BalloonState;
    _BalloonState = BalloonState::MovingToCustom;
}

void BaseBalloon::UpdateMovement(const glm::vec3& cursorPosition, const glm::vec3& avgVelocity,
                                 const glm::vec3& avgPosition) {
    // Only stores the values; the balloon moves later, in its own updates.
    lastCursorPosition = cursorPosition;
    lastAvgVelocity = avgVelocity;
    lastAvgPosition = avgPosition;
}

glm::vec3 BaseBalloon::GetRandomPosInsideRadius() {
    // Each axis is drawn by itself and then may change sign, so the points fall in four corner
    // squares. With radii 0.5 and 1 the offset is between about 0.71 and 1.41 long.
    float x = RandomUtils::Range(_DropInnerRadius, _DropRadius);
    float z = RandomUtils::Range(_DropInnerRadius, _DropRadius);
    if (RandomUtils::TestRange(50, 0, 100, false)) {
        x = -x;
    }
    if (RandomUtils::TestRange(50, 0, 100, false)) {
        z = -z;
    }
    return {x, 0.0f, z};
}

void BaseBalloon::DropCoins(int num) {
    const glm::vec3 centre = FlockSteering::BodyCentre(GetTransform(), sizeCollider.Get());
    for (int i = 0; i < num; ++i) {
        OCPickables::Instance().Drop(Coin::Id, centre + GetRandomPosInsideRadius());
    }
}

std::pair<bool, glm::vec3> BaseBalloon::CheckOtherCollision() const {
    return {neighbourCount > 0, neighbourOffset};
}

bool BaseBalloon::SteersFrom(const glm::vec3& position) const {
    const engine::SceneObject* hero = target.Object();
    // The same distance of 2 as in `UpdateForces`: any nearer, the balloon strikes instead of
    // steering and needs no flock mates.
    return _BalloonState == BalloonState::MovingToCursor && hero != nullptr &&
           glm::distance(hero->GetTransform().Position(), position) >= 2.0f;
}

glm::vec3 BaseBalloon::GetAveragePosition(const std::vector<glm::vec3>& list) {
    return VectorMath::Average(list);
}

std::pair<bool, bool> BaseBalloon::CheckObstacles(const glm::vec3& velocity, float deltaTime) const {
    return FlockSteering::ObstacleSpheres(FlockSteering::BodyCentre(GetTransform(), sizeCollider.Get()),
                                          velocity, deltaTime, _AIProperties);
}

void BaseBalloon::RotateTowards(const glm::vec3& direction, float deltaTime) {
    engine::Transform* cursor = _RotCursor.Get();
    engine::Transform* body = _RotTransform.Get();
    if (cursor == nullptr || body == nullptr) {
        return;
    }
    // `direction` is a point in the world, not a vector: the balloon's own position is subtracted
    // here.
    const glm::vec3 toPoint = VectorMath::Flat(direction - GetTransform().Position());
    // Without a length there is no heading to divide out, so the balloon keeps facing as it did.
    if (glm::length(toPoint) < 1e-6f) {
        return;
    }
    const glm::vec2 aim = glm::vec2(toPoint.x, toPoint.z) / glm::length(toPoint);
    // The cursor turns to the aim at once; the body follows by at most one step per call.
    cursor->SetLocalRotation(HeadingRotation(aim));
    // `RotationSpeed` is in degrees per second: 180 with a step of 0.02 allows 180 * 0.01745 *
    // 0.02 = 0.063 radians.
    const float maxRadians = _AIProperties.RotationSpeed * 0.017453292f * deltaTime;
    // The sine and cosine are worked out again only when the step changes.
    if (maxRadians != turnStep) {
        turnStep = maxRadians;
        turnCos = engine::portable::Cos(maxRadians);
        turnSin = engine::portable::Sin(maxRadians);
    }
    // The dot product of two unit vectors is the cosine of the angle between them, so a value of
    // at least `turnCos` means the aim is within one step. Taking it exactly avoids swinging past
    // it.
    if (glm::dot(bodyHeading, aim) >= turnCos) {
        bodyHeading = aim;
    } else {
        // The step towards +x from +z when the aim lies that way (or straight behind), else back.
        const float sine = aim.x * bodyHeading.y - aim.y * bodyHeading.x >= 0.0f ? turnSin : -turnSin;
        const glm::vec2 turned(bodyHeading.x * turnCos + bodyHeading.y * sine,
                               bodyHeading.y * turnCos - bodyHeading.x * sine);
        // Brought back to unit length, or rounding errors would add up over many calls and spoil
        // the cosine test above.
        bodyHeading = turned / glm::length(turned);
    }
    body->SetLocalRotation(HeadingRotation(bodyHeading));
}

void BaseBalloon::UpdateForces(BalloonState finalState) {
    engine::SceneObject* hero = target.Object();
    if (hero == nullptr) {
        return;
    }
    const glm::vec3 position = GetTransform().Position();
    const glm::vec3 heroPosition = hero->GetTransform().Position();
    // Arrival ends the chase with a single strike. The next one needs the state to return to
    // `MovingToCursor` first, which `Update` does when the target moves away or a knock-back ends.
    if (glm::distance(heroPosition, position) < 2.0f) {
        Velocity = glm::vec3(0.0f);
        NextVelocity = glm::vec3(0.0f);
        NextPosition = position;
        _BalloonState = finalState;
        isMoving = false;
        OnMoveStop.Invoke();
        // Tests the field and not `finalState`, so a listener of `OnMoveStop` that changes the
        // state also cancels the strike.
        if (_BalloonState == BalloonState::Attacking) {
            OnAttack.Invoke();
            target.Attackable()->OnAttacked(_ActorData.Attack(), glm::vec3(0.0f));
        }
        return;
    }
    NextVelocity = FlockSteering::Seek(heroPosition, position, _AIProperties);
    BalloonManager& manager = BalloonManager::Instance();
    if (neighbourFrame != manager.NeighbourFrame()) {
        // It started steering after the manager's update (a state set since): its mates are found now.
        manager.FillNeighbours(*this);
    }
    // The flock terms are added to the pull towards the target; the sum is limited to the
    // balloon's speed only in `LateUpdate`.
    FlockSteering::AddFlockTerms(NextVelocity, position, CheckOtherCollision(), lastAvgPosition,
                                 _AIProperties);
}

void BaseBalloon::Update() {
    if (_BalloonState == BalloonState::Frozen) {
        return;
    }
    // The tests follow one another without `else`, so a state set by one is seen by the next
    // within the same call.
    if (_BalloonState == BalloonState::MovingToCursor) {
        UpdateForces(BalloonState::Attacking);
    }
    if (_BalloonState == BalloonState::Attacking) {
        engine::SceneObject* hero = target.Object();
        if (hero == nullptr) {
            return;
        }
        // Complements the strike distance: at 1.99 the balloon has struck and stands, at 2.0 it
        // chases again. Its velocity was zeroed by the strike, so it sets off after the next
        // `Update`.
        if (glm::distance(hero->GetTransform().Position(), GetTransform().Position()) >=
            _ActorData.AttackDistance()) {
            _BalloonState = BalloonState::MovingToCursor;
            OnMoveStart.Invoke();
        }
    }
    // A distance below 0.1 counts as arrival, after which the chase resumes whatever the balloon
    // did before the knock-back.
    if (_BalloonState == BalloonState::MovingToCustom &&
        glm::distance(GetTransform().Position(), customPosition) < 0.1f) {
        _BalloonState = BalloonState::MovingToCursor;
        OnMoveStart.Invoke();
    }
}

void BaseBalloon::LateUpdate() {
    const float step = engine::Time::FixedDeltaTime();
    engine::Transform& transform = GetTransform();
    if (_BalloonState == BalloonState::MovingToCustom) {
        transform.SetPosition(
            KeepInArea(engine::MoveTowards(transform.Position(), customPosition, step * customSpeed)));
        return;
    }
    if (_BalloonState == BalloonState::MovingToCursor) {
        const glm::vec3 position = transform.Position();
        Velocity = VectorMath::ClampMagnitude(NextVelocity, _ActorData.Speed());
        NextPosition = KeepInArea(position + Velocity * step);
        // Must come before the position is set, since `RotateTowards` subtracts the current
        // position to recover the direction of `NextVelocity`.
        RotateTowards(position + NextVelocity, step);
        transform.SetPosition(NextPosition);
    }
}

void BaseBalloon::TakeHit(std::int64_t delta, const glm::vec3& moveVec, int coins) {
    // A popped balloon is gone for every weapon: no second pop, score, coins or level-up.
    if (!_IsAttackable) {
        return;
    }
    // Reading through `RemainingHealth()` fills the health on first use, so a first hit is taken
    // from the full amount.
    _ActorData.SetRemainingHealth(_ActorData.RemainingHealth() - delta);
    BalloonManager::Instance().OnBoidHit.Invoke(*this, delta);
    if (_ActorData.RemainingHealth() > 0) {
        SoundManager::Instance().PlayEffect(Effects::HIT);
        // The height of `moveVec` is dropped: from x = 1, a push of (2, 5, 0) aims at x = 3 on the
        // same level.
        MoveToCustom(GetTransform().Position() + glm::vec3(moveVec.x, 0.0f, moveVec.z), 1.0f);
        return;
    }
    // Cleared before any effect or event of the pop, so a hit that a listener causes in turn is
    // ignored.
    _IsAttackable = false;
    // Only the visuals are hidden. The object stays in use for the blast and for the delayed
    // removal below.
    for (auto& visual : _Visuals) {
        if (engine::Transform* transform = visual.Get()) {
            transform->GetSceneObject().SetActive(false);
        }
    }
    SoundManager::Instance().PlayEffect(Effects::POP);
    if (!_BlastEffects.empty() && _BlastEffects[0]) {
        if (auto* particles = _BlastEffects[0]->GetSceneObject().GetComponent<engine::ParticleSystem>()) {
            particles->Play();
        }
    }
    PlayPopAnim();
    DropCoins(SkillDataManager::Instance().CoinsPerPop(coins));
    BalloonManager& manager = BalloonManager::Instance();
    // The balloon is still registered at this point, so listeners can use it until the delay has
    // passed.
    manager.OnBoidPopped.Invoke(*this);
    MissionDataManager::Instance().AddScoresByUnitAndLvUp(_ActorData.UnitType);
    // The id is captured instead of the balloon, because `RemoveBoid` ignores an id that is no
    // longer registered when the delay ends.
    const std::int32_t id = GetSceneObject().InstanceId();
    StartRoutine(SceneObjectExt::DelayExec(
        *this, [id] { BalloonManager::Instance().RemoveBoid(id); }, 2.0f));
}

void BaseBalloon::PlayPopAnim() {}

glm::vec3 BaseBalloon::KeepInArea(glm::vec3 position) const {
    // The area is a square around the world's origin: with a half size of 10, x = 12 becomes 10.
    // The height is left alone.
    position.x = std::clamp(position.x, -_AreaHalfSize, _AreaHalfSize);
    position.z = std::clamp(position.z, -_AreaHalfSize, _AreaHalfSize);
    return position;
}

} // namespace game
