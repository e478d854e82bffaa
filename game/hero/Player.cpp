/*
 * Drives the hero from three sides: controller events switch between running and idle, Update
 * turns idle into attacking and collects pickups, and OnAttacked takes damage up to death. State
 * changes made here go through SetState, which also starts the matching animation. Freezing stops
 * Update, LateUpdate and damage, and with them the countdown of the grace. Awake wires up the
 * events and bus messages, and OnDestroy takes the bus subscriptions back.
 */
#include "hero/Player.h"

#include "hero/PlayerEmitter.h"
#include "hero/SimpleCharacterController.h"
#include "kit/BusMessages.h"
#include "kit/MessageBus.h"
#include "pickups/Collect3DAnim.h"
#include "pickups/Pickable.h"
#include "progression/MissionDataManager.h"
#include "progression/SkillDataManager.h"
#include "progression/SkillDimension.h"
#include "progression/SkillId.h"
#include "sound/Haptics.h"
#include "sound/SoundManager.h"

#include "engine/anim/Animator.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/platform/AnalyticsSdk.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Joystick.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace game {

namespace {

constexpr std::int32_t CoinPickableId = 101;
/// A strike turns the body white for a moment, which reads on the hero's warm colours and the grass: long
/// enough to see in a crowd, short enough that a run of strikes reads as separate flashes.
constexpr float StrikeFlashSeconds = 0.18f;
constexpr glm::vec4 StrikeFlashColor{1.0f, 0.92f, 0.9f, 0.9f};

} // namespace

void Player::Awake() {
    controller = GetComponent<SimpleCharacterController>();
    if (controller) {
        controller->OnMoveStart.Add([this] { OnMove(); });
        controller->OnMoveStop.Add([this] { OnStop(); });
        controller->OnGroundLayerChange.Add([this](int prev, int curr) { OnGroundChange(prev, curr); });
    }
    // ShowBlink hides and shows this renderer, found on the object the controller turns; `_Body`,
    // which flashes on a strike, is a separate reference.
    if (controller) {
        model = controller->GetRotTransform().GetSceneObject().GetComponent<engine::MeshRenderer>();
    }
    pickAnim = GetComponent<Collect3DAnim>();
    if (pickAnim) {
        pickAnim->OnItemAdded([this] { OnPickItem(); });
    }
    MessageBus& bus = MessageBus::Instance();
    bus.Subscribe<MountJoyStick>(this, [this](const MountJoyStick& msg, const std::string&) {
        if (controller && msg.JoyStick != nullptr) {
            controller->SetJoyStick(msg.JoyStick->GetSceneObject().GetComponent<engine::Joystick>());
        }
    });
    bus.Subscribe<SkillUpdate>(this, [this](const SkillUpdate& msg, const std::string&) {
        if (msg.SkillId == SkillId::MOVESPEED && msg.SkillDimen == SkillDimension::SPEED) {
            UpdateMoveSpeed();
        } else if (msg.SkillId == SkillId::MAX_HP && msg.SkillDimen == SkillDimension::POINTS) {
            // A higher maximum also heals by the points gained: 40 health left and a gain of 20
            // make 60. The value arrives as text, and std::stoll throws if it doesn't start with a
            // number.
            const std::int64_t gain = std::stoll(
                SkillDataManager::Instance().GetDeltaValue(SkillId::MAX_HP, SkillDimension::POINTS));
            _ActorData.SetRemainingHealth(_ActorData.RemainingHealth() + gain);
        }
    });
    // SkillUpdate only tells of later changes, so the current skill level is applied once here,
    // after the controller has been found.
    UpdateMoveSpeed();
}

void Player::Update() {
    if (isFrozen) {
        return;
    }
    UpdateGrace(engine::Time::DeltaTime());
    if (_PlayerState != PlayerState::Dead) {
        // FindPickables fills the list that PickObjsAllAround walks, so it has to run first in the
        // same frame.
        if (!FindPickables().empty()) {
            PickObjsAllAround();
        }
    }
    // ActionCast leaves Idle at once, so standing still starts the attack animation once rather
    // than every frame.
    if (_PlayerState == PlayerState::Idle) {
        ActionCast();
    }
}

void Player::LateUpdate() {
    if (isFrozen || !controller || controller->JoyStick() == nullptr) {
        return;
    }
    engine::SceneObject* dot = _SpotingDot.Get();
    if (dot == nullptr) {
        return;
    }
    const float h = controller->JoyStick()->Horizontal() * 1.5f;
    const float v = controller->JoyStick()->Vertical() * 1.5f;
    // The test uses the scaled values: a stick axis of 0.05 becomes 0.075 and keeps the dot
    // hidden, while 0.1 becomes 0.15 and shows it.
    dot->SetActive(std::abs(v) > 0.1f || std::abs(h) > 0.1f);
    dot->GetTransform().SetLocalPosition({h, 1.0f, v});
}

bool Player::IsAttackable() {
    return !isFrozen && _PlayerState != PlayerState::Dead && !InGrace();
}

// The last hit also flashes and raises OnDamaged before the health is tested; exactly zero counts
// as death. With 5 health left, a hit of 5 or more kills.
void Player::OnAttacked(std::int64_t delta, const glm::vec3&) {
    if (isFrozen || _PlayerState == PlayerState::Dead || _PlayerState == PlayerState::Win) {
        return;
    }
    if (InGrace()) {
        OnGraceBlocked.Invoke();
        return;
    }
    _ActorData.SetRemainingHealth(_ActorData.RemainingHealth() - delta);
    ShowStrike();
    OnDamaged.Invoke(delta);
    if (_ActorData.RemainingHealth() > 0) {
        return;
    }
    OnDied.Invoke();
    // The pause goes out before ActionDie because OnFrozen sets the state to Idle: if the message
    // freezes the hero, Dead must be written after it. OnDefeat comes last, so its listeners find
    // the hero already dead.
    MessageBus::Instance().Publish(GamePause{});
    ActionDie();
    engine::AnalyticsSdk::AddProgressionEvent(
        engine::ProgressionStatus::Fail, "Mission",
        std::to_string(MissionDataManager::Instance().CurrentMission()));
    OnDefeat.Invoke();
}

void Player::ShowStrike() {
    if (engine::MeshRenderer* body = _Body.Get()) {
        body->Flash(StrikeFlashSeconds, StrikeFlashColor);
    }
    SoundManager::Instance().PlayEffect(Effects::HERO_HIT);
    Haptics::Strike();
}

void Player::OnFrozen() {
    isFrozen = true;
    if (controller) {
        controller->SetFreezeHorizontal(true);
    }
    // With `isFrozen` set, Update can't turn this Idle into an attack; that happens in the first
    // Update after OnDefrozen.
    ActionIdle();
}

void Player::OnDefrozen() {
    isFrozen = false;
    if (controller) {
        controller->SetFreezeHorizontal(false);
    }
}

// The state changes even when there is no controller or animator to show it.
void Player::SetState(PlayerState state, const char* animation) {
    _PlayerState = state;
    if (!controller) {
        return;
    }
    if (engine::Animator* animator = controller->Animator()) {
        animator->Play(animation);
    }
}

void Player::ActionWalk() {
    SetState(PlayerState::Running, "Run");
}

void Player::ActionIdle() {
    SetState(PlayerState::Idle, "Idle");
}

void Player::ActionCast() {
    SetState(PlayerState::Attacking, "Attack");
}

void Player::ActionDie() {
    SetState(PlayerState::Dead, "Die");
}

void Player::ActionRevive() {
    _ActorData.SetRemainingHealth(_ActorData.Health());
    SetState(PlayerState::Idle, "Idle");
}

// Replaces the time left rather than adding to it. The blink is refreshed at once, so 0 seconds
// shows a hidden model without waiting for an Update.
void Player::StartGrace(float seconds) {
    graceLeft = std::max(seconds, 0.0f);
    ShowBlink();
}

void Player::UpdateGrace(float deltaTime) {
    if (!InGrace()) {
        return;
    }
    graceLeft = std::max(graceLeft - deltaTime, 0.0f);
    ShowBlink();
}

void Player::ShowBlink() {
    // `graceLeft` counts down, so the upper half of each 0.2 second cycle comes first: 1.35 leaves
    // 0.15 and shows the model, 1.25 leaves 0.05 and hides it.
    if (engine::MeshRenderer* renderer = model.Get()) {
        // Shown in the first half of each blink, hidden in the second, and shown for good at the end.
        renderer->SetVisible(!InGrace() ||
                             std::fmod(graceLeft, 2.0f * GraceBlinkSeconds) >= GraceBlinkSeconds);
    }
}

void Player::UpdateMoveSpeed() {
    if (controller) {
        // A skill value of 120 gives 120 * 3 / 100 = 3.6 units per second.
        controller->SetMoveSpeed(
            SkillDataManager::Instance().GetFloat(SkillId::MOVESPEED, SkillDimension::SPEED) * 3.0f / 100.0f);
    }
}

void Player::UpdateWalkEffect(bool isOpen) {
    engine::ParticleSystem* dust = _FootStepParticle.Get();
    if (dust == nullptr) {
        return;
    }
    if (isOpen) {
        dust->Play();
    } else {
        dust->Stop();
    }
}

// The result refers to the member list, which the next call overwrites, and its raw pointers are
// meant for use within the same frame.
const std::vector<engine::Collider*>& Player::FindPickables() {
    engine::Physics::OverlapSphere(GetTransform().Position(), _ActorData.ViewDistance(), pickables,
                                   _PickableLayer, engine::TriggerQuery::Exclude);
    return pickables;
}

void Player::PickObjsAllAround() {
    for (engine::Collider* collider : pickables) {
        Pickable* pickable = collider->GetSceneObject().GetComponent<Pickable>();
        // Without a Collect3DAnim nothing is picked up, since PickMe needs one.
        if (pickable == nullptr || !pickAnim) {
            continue;
        }
        pickable->PickMe(*pickAnim);
        // Coins are reported one by one: three coins in reach publish three messages with a Delta
        // of 1.
        if (pickable->PickableId() == CoinPickableId) {
            CollectResource message;
            message.ResourceId = CoinPickableId;
            message.Delta = 1;
            // The field carries the coin's world point; the HUD shows it through the arena camera.
            message.ScreenPosition = collider->GetSceneObject().GetTransform().Position();
            MessageBus::Instance().Publish(message);
        }
    }
}

void Player::OnMove() {
    if (controller) {
        controller->SetRotateTowardsVelocity(true);
    }
    UpdateWalkEffect(true);
    ActionWalk();
}

void Player::OnStop() {
    UpdateWalkEffect(false);
    // Only a running hero falls back to Idle, so a stop that arrives after death doesn't undo the
    // Dead state.
    if (_PlayerState == PlayerState::Running) {
        ActionIdle();
    }
}

// Runs the start of movement again for the new ground, restarting dust and animation; the check
// keeps a hero who stands or is dead from being set running.
void Player::OnGroundChange(int, int) {
    if (_PlayerState == PlayerState::Running) {
        OnMove();
    }
}

void Player::OnPickItem() {
    SoundManager::Instance().PlaySoundGroup(SoundGroups::PICK);
}

void Player::OnDestroy() {
    // The bus outlives the scene: a destroyed hero must not be called.
    MessageBus& bus = MessageBus::Instance();
    bus.Unsubscribe<MountJoyStick>(this);
    bus.Unsubscribe<SkillUpdate>(this);
}

} // namespace game
