#pragma once

#include "actors/IAttackable.h"
#include "actors/IPausable.h"
#include "progression/PlayerData.h"

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/physics/LayerMask.h"

#include <cstdint>
#include <vector>

namespace engine {
class Collider;
class MeshRenderer;
class ParticleSystem;
class SceneObject;
class Transform;
} // namespace engine

namespace game {

class Collect3DAnim;
class PlayerEmitter;
class SimpleCharacterController;

/// The hero: turns its controller's movement into states and animations, picks up what lies within
/// reach, attacks whenever it stands still, takes the balloons' strikes, dies and revives.
class Player : public engine::Cloneable<Player>, public IAttackable, public IPausable {
public:
    enum class PlayerState : std::int32_t {
        Idle = 0,
        Running = 1,
        Attacking = 2,
        Win = 3,
        Dead = 4,
    };

    /// The aiming dot, a child of the hero.
    engine::Ref<engine::SceneObject> _SpotingDot;
    /// Not used by the player's logic.
    engine::Ref<engine::Transform> _UIAnchor;
    /// Not used by the player's logic.
    engine::Ref<engine::SceneObject> _Shadow;
    /// Dust while running.
    engine::Ref<engine::ParticleSystem> _FootStepParticle;
    /// Not used by the player's logic (the emitter finds the player itself).
    engine::Ref<PlayerEmitter> _PlayerEmitter;
    /// The hero's body, flashed when a strike lands.
    engine::Ref<engine::MeshRenderer> _Body;
    /// Layers of pickups.
    engine::LayerMask _PickableLayer = 0;
    PlayerState _PlayerState = PlayerState::Idle;
    PlayerData _ActorData;

    /// Raised after a hit was taken, with its damage.
    engine::Event<std::int64_t> OnDamaged;
    /// Raised when a hit takes the health to zero.
    engine::Event<> OnDied;
    /// After a fall has paused the game: the run's flow opens the revival panel.
    engine::Event<> OnDefeat;
    /// Raised for a strike the grace after a revival turned away.
    engine::Event<> OnGraceBlocked;

    /// Seconds the hero's model shows, then hides, while the grace lasts.
    static constexpr float GraceBlinkSeconds = 0.1f;

    /// The hero the window manager holds, or null before it exists.

    PlayerData& ActorData() { return _ActorData; }
    PlayerState State() const { return _PlayerState; }
    bool IsFrozen() const { return isFrozen; }

    // IAttackable
    void OnAttacked(std::int64_t delta, const glm::vec3& atkVec) override;
    void OnBlinded(float) override {}
    int GetFaction() override { return 0; }
    void SetFaction(int) override {}
    bool IsAttackable() override;
    int GetUnitType() override { return 0; }

    // IPausable
    void OnFrozen() override;
    void OnDefrozen() override;

    void ActionWalk();
    void ActionIdle();
    void ActionCast();
    void ActionDie();
    /// Back to full health and `Idle`; the game stays paused until `GameResume`.
    void ActionRevive();
    /// `seconds` of grace: strikes are turned away and the hero blinks. The time runs while the game does;
    /// 0 ends a grace at once.
    void StartGrace(float seconds);
    /// Whether strikes are turned away now.
    bool InGrace() const { return graceLeft > 0.0f; }
    /// Move speed from the speed skill: a percentage of 3 units per second.
    void UpdateMoveSpeed();
    void UpdateWalkEffect(bool isOpen);
    /// Pickup colliders within `ViewDistance`, triggers excluded.
    const std::vector<engine::Collider*>& FindPickables();
    /// Picks every collider found this frame.
    void PickObjsAllAround();

    void OnMove();
    void OnStop();
    void OnGroundChange(int prevLayer, int currLayer);
    void OnPickItem();

    void Awake() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;
    auto Refs() {
        return std::tie(_SpotingDot, _UIAnchor, _Shadow, _FootStepParticle, _PlayerEmitter, _Body);
    }

private:
    void SetState(PlayerState state, const char* animation);
    void UpdateGrace(float deltaTime);
    void ShowBlink();
    /// What a landed strike shows, sounds and feels like: the body flashes, the hit sound plays, the
    /// device rumbles where vibration is on.
    void ShowStrike();

    engine::Ref<SimpleCharacterController> controller;
    engine::Ref<Collect3DAnim> pickAnim;
    bool isFrozen = false;
    std::vector<engine::Collider*> pickables;
    engine::Ref<engine::MeshRenderer> model;
    float graceLeft = 0.0f;
};

} // namespace game
