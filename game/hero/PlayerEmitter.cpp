/*
 * Runs the hero's weapons from two directions. The fixed step advances the shuriken and air-flow
 * timers and turns a standing hero towards its target, while a dagger fan leaves only when
 * `EmitDagger` is called. Amounts, cooldowns and damage are read from `SkillDataManager` when they
 * are needed, and `Damage` fixes a projectile's damage at the moment it is emitted. Daggers and
 * shurikens come from the pools of `OCBullet`; the air flow has no projectile and hits what its
 * sphere overlaps. `isFrozen` holds back the fixed step and cuts a running burst short.
 */
#include "hero/PlayerEmitter.h"

#include "data/CommonDataCollection.h"
#include "hero/AirFlowFX.h"
#include "hero/OCBullet.h"
#include "hero/Player.h"
#include "hero/SimpleCharacterController.h"
#include "kit/BusMessages.h"
#include "kit/MessageBus.h"
#include "kit/SceneObjectExt.h"
#include "kit/VectorMath.h"
#include "progression/SkillDataManager.h"
#include "progression/SkillDimension.h"
#include "progression/SkillId.h"
#include "sound/SoundManager.h"

#include "engine/core/MathUtil.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"

#include <cmath>
#include <limits>
#include <string>

#include <glm/geometric.hpp>

namespace game {

namespace {

constexpr int DAGGER = SkillId::DAGGER;
constexpr int SHURIKEN = SkillId::SHURIKEN;
constexpr int AIRFLOW = SkillId::AIRFLOW;
constexpr int DAMAGE = SkillDimension::DAMAGE;
constexpr int COOLDOWN = SkillDimension::COOLDOWN;
constexpr int RANGE = SkillDimension::RANGE;
constexpr int AMOUNT = SkillDimension::AMOUNT;

/// A weapon's damage after the hero's attack ratio, truncated toward zero.
std::int32_t Damage(Player* player, std::int32_t weaponDamage) {
    // Without a `Player` the ratio is the attack skill's damage entry read as a percentage: an
    // entry of 150 gives 1.5, so a weapon damage of 15 becomes 22.5 and is cut to 22.
    const float ratio = player != nullptr
                            ? player->ActorData().BaseAttackRatio()
                            : SkillDataManager::Instance().GetInt(SkillId::ATTACK, DAMAGE) / 100.0f;
    return static_cast<std::int32_t>(ratio * static_cast<float>(weaponDamage));
}

} // namespace

void PlayerEmitter::Awake() {
    controller = GetComponent<SimpleCharacterController>();
    capsuleCollider = GetComponent<engine::CapsuleCollider>();
    player = GetComponent<Player>();
    // This subscription brings the `OnFrozen` and `OnDefrozen` calls; `OnDestroy` ends it.
    SubscribePause(*this);
}

void PlayerEmitter::OnDestroy() {
    UnsubscribePause(*this);
}

glm::vec3 PlayerEmitter::HeroCentre() const {
    const engine::CapsuleCollider* capsule = capsuleCollider.Get();
    if (capsule == nullptr) {
        return GetTransform().Position();
    }
    // The offset is transformed as a vector, not as a point, because the position is already
    // supplied by the first term.
    return capsule->GetSceneObject().GetTransform().Position() +
           GetTransform().TransformVector(capsule->Center());
}

float PlayerEmitter::MiddleDaggerAngle(int daggers) {
    if (daggers < 1) {
        return 0.0f;
    }
    // Must match the spacing and angles in `EmitDagger`. Three daggers: spacing 45, index 2, angle
    // 0. Four daggers: spacing 36, index 5 / 2 = 2, angle 72 - 90 = -18.
    const float spacing = 180.0f / static_cast<float>(daggers + 1);
    return spacing * static_cast<float>((daggers + 1) / 2) - 90.0f;
}

bool PlayerEmitter::AimAtNearest(float maxDegrees) {
    Player* hero = player.Get();
    if (hero == nullptr || hero->State() != Player::PlayerState::Attacking ||
        !CommonDataCollection::AimAssistOn()) {
        return false;
    }
    const glm::vec3 centre = HeroCentre();
    engine::Physics::OverlapSphere(centre, _AimRadius, aimHits, _AimLayer);
    float nearest = std::numeric_limits<float>::infinity();
    glm::vec3 toNearest(0.0f);
    for (engine::Collider* collider : aimHits) {
        IAttackable* target = collider->GetSceneObject().GetComponent<IAttackable>();
        if (target == nullptr || !target->IsAttackable()) {
            continue;
        }
        // The overlap finds colliders that merely touch the sphere, so an object's own position
        // can lie farther out. The reach is therefore tested again below, on the flattened offset.
        const glm::vec3 offset =
            VectorMath::Flat(collider->GetSceneObject().GetTransform().Position() - centre);
        const float distance = glm::length(offset);
        // One right over the hero gives no way to turn.
        if (distance < nearest && distance <= _AimRadius && distance > 1e-4f) {
            nearest = distance;
            toNearest = offset;
        }
    }
    // Still infinite means that no candidate passed the tests above.
    if (!std::isfinite(nearest)) {
        return false;
    }
    const float angle = MiddleDaggerAngle(SkillDataManager::Instance().GetInt(DAGGER, AMOUNT));
    // Turns the facing back by the angle at which the middle dagger will leave. With four daggers
    // that angle is -18, so the hero faces 18 degrees past the target and the second dagger,
    // thrown at -18, flies straight at it.
    const glm::vec3 facing = engine::EulerToQuat({0.0f, -angle, 0.0f}) * (toNearest / nearest);
    engine::Transform& turning = controller ? controller->GetRotTransform() : GetTransform();
    // A limit of 180 reaches any facing in one call, as `EmitDagger` wants; the small share passed
    // by `FixedUpdate` makes the turn gradual.
    turning.SetRotation(
        engine::RotateTowards(turning.Rotation(), engine::LookRotation(facing, turning.Up()), maxDegrees));
    return true;
}

void PlayerEmitter::EmitDagger() {
    // The throw waits for no turn: whatever is left of it happens now.
    AimAtNearest(180.0f);
    SkillDataManager& skills = SkillDataManager::Instance();
    const int n = skills.GetInt(DAGGER, AMOUNT);
    if (n >= 1) {
        engine::Transform& turning = controller ? controller->GetRotTransform() : GetTransform();
        // Dividing by n + 1 leaves a gap at both ends, so no dagger flies exactly sideways: one
        // goes to 0 degrees, three go to -45, 0 and 45.
        const float spacing = 180.0f / static_cast<float>(n + 1);
        const glm::vec3 centre = HeroCentre();
        const glm::vec3 forward = turning.Forward();
        const std::int32_t damage = Damage(player.Get(), skills.GetInt(DAGGER, DAMAGE));
        OPDagger& pool = OCBullet::Instance().OPDagger();
        for (int i = 1; i <= n; ++i) {
            const float angle = spacing * static_cast<float>(i) - 90.0f;
            // The length of 0.5 does not affect the goal, since `dir` is normalised again before
            // it is scaled to 50 units.
            const glm::vec3 dir = engine::EulerToQuat({0.0f, angle, 0.0f}) * (forward * 0.5f);
            Dagger& dagger = pool.GetOneComponent();
            engine::Transform& daggerTransform = dagger.GetTransform();
            daggerTransform.SetPosition(centre);
            daggerTransform.SetForward(dir);
            dagger.SetAttack(damage);
            dagger.MoveTo(turning.Position() + VectorMath::Normalized(dir) * 50.0f);
        }
    }
    SoundManager::Instance().PlayEffect(Effects::DAGGER_EMIT);
}

void PlayerEmitter::FixedUpdate() {
    if (isFrozen) {
        return;
    }
    SkillDataManager& skills = SkillDataManager::Instance();
    const float step = engine::Time::FixedDeltaTime();
    if (controller) {
        // Standing still, the hero turns to its target at its running turn rate between throws.
        AimAtNearest(controller->_RotationSpeed * step);
    }
    if (skills.HasSkill(SHURIKEN)) {
        shurikenDelta += step;
        if (shurikenDelta >= skills.GetFloat(SHURIKEN, COOLDOWN)) {
            // Starting again from zero drops the overshoot, so the interval is the cooldown
            // rounded up to whole fixed steps: a cooldown of 0.05 s with a step of 0.02 s fires on
            // every third step.
            shurikenDelta = 0.0f;
            EmitShuriken();
        }
        if (engine::Transform* anchor = _SpinnerAnchor.Get(); anchor != nullptr && anchor->ChildCount() > 0) {
            glm::vec3 angles = anchor->LocalEulerAngles();
            // The ring turns at 120 degrees per second; going back to 0 past a full turn keeps the
            // angle from growing without end.
            angles.y = (angles.y > 360.0f ? 0.0f : angles.y) + step * 120.0f;
            anchor->SetLocalEulerAngles(angles);
        }
    }
    if (skills.HasSkill(AIRFLOW)) {
        airFlowDelta += step;
        if (airFlowDelta >= skills.GetFloat(AIRFLOW, COOLDOWN)) {
            airFlowDelta = 0.0f;
            EmitAirFlow();
        }
    }
}

void PlayerEmitter::EmitShuriken() {
    engine::Transform* anchor = _SpinnerAnchor.Get();
    if (anchor == nullptr) {
        return;
    }
    SkillDataManager& skills = SkillDataManager::Instance();
    const int amount = skills.GetInt(SHURIKEN, AMOUNT);
    const std::int32_t damage = Damage(player.Get(), skills.GetInt(SHURIKEN, DAMAGE));
    OPShuriken& pool = OCBullet::Instance().OPShuriken();
    // Fills only the gaps: shurikens still in the ring stay and keep the damage they were given.
    // Parenting to the anchor is what raises `ChildCount`, so the loop depends on it to end.
    while (anchor->ChildCount() < amount) {
        Shuriken& shuriken = pool.GetOneComponent();
        shuriken.GetTransform().SetParent(anchor, true);
        shuriken.SetAttack(damage);
        shuriken.MoveTo(anchor->Position());
    }
    // The new children all sit at the anchor until this spreads them, and the older ones must
    // shift to make the gaps equal again.
    RelocateSpinnerObjs();
}

void PlayerEmitter::RelocateSpinnerObjs() {
    engine::Transform* anchor = _SpinnerAnchor.Get();
    if (anchor == nullptr) {
        return;
    }
    const int n = anchor->ChildCount();
    const glm::vec3 pivot = anchor->Position();
    const glm::vec3 start = pivot + anchor->Forward() * _SpinnerRadius;
    const glm::vec3 euler = anchor->EulerAngles();
    for (int k = 0; k < n; ++k) {
        // With four children the added angles are -180, -90, 0 and 90. An empty ring never enters
        // the loop, so n is not zero in the division.
        const glm::vec3 angles = euler + glm::vec3(0.0f, 360.0f / static_cast<float>(n) * k - 180.0f, 0.0f);
        anchor->GetChild(k)->SetPosition(SceneObjectExt::RotateAroundPivot(start, pivot, angles));
    }
}

void PlayerEmitter::EmitAirFlow() {
    SkillDataManager& skills = SkillDataManager::Instance();
    const glm::vec3 centre = HeroCentre();
    engine::Physics::OverlapSphere(centre, _AirFlowRadius, airFlowHits, _AirFlowLayer);
    if (AirFlowFX* fx = _AirFlowFX.Get()) {
        fx->Play();
    }
    const std::int32_t damage = Damage(player.Get(), skills.GetInt(AIRFLOW, DAMAGE));
    const float push = skills.GetFloat(AIRFLOW, RANGE);
    for (engine::Collider* collider : airFlowHits) {
        // A pop that fills the level bar pauses the game inside this loop: the rest of the burst is lost,
        // as a dagger's flight stops at the pause.
        if (isFrozen) {
            break;
        }
        // Only what weapons can hit answers the burst; anything else on the layer, or a balloon already
        // popped, is passed over.
        IAttackable* target = collider->GetSceneObject().GetComponent<IAttackable>();
        if (target == nullptr || !target->IsAttackable()) {
            continue;
        }
        // The direction is normalised with its height and the height is dropped afterwards, so a
        // target above or below the hero gets a weaker push: an offset of (3, 4, 0) gives 0.6 of
        // `push` along x.
        const glm::vec3 n =
            VectorMath::Normalized(collider->GetSceneObject().GetTransform().Position() - centre);
        target->OnAttacked(damage, {n.x * push, 0.0f, n.z * push});
    }
}

void PlayerEmitter::OnFrozen() {
    // The two weapon timers keep their values during the pause, so a cooldown resumes where it
    // stopped.
    isFrozen = true;
    if (Player* hero = player.Get()) {
        hero->OnFrozen();
    }
}

void PlayerEmitter::OnDefrozen() {
    isFrozen = false;
    if (Player* hero = player.Get()) {
        hero->OnDefrozen();
    }
}

} // namespace game
