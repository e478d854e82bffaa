/*
 * Joins a concrete balloon kind to the shared balloon logic. `Awake` ties the move and attack
 * events to animations, and `OnAttacked` passes each hit with the kind's coin count to `TakeHit`,
 * which calls back into `PlayPopAnim` when the balloon pops.
 */
#pragma once

#include "balloons/BaseBalloon.h"

#include "engine/anim/Animator.h"
#include "engine/core/Transform.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"

namespace game {

/// What the six balloon kinds share: the walk and attack animations, the pop animation, and the
/// number of coins a pop drops.
template <typename Derived, int CoinsPerPop>
class BalloonKind : public engine::Cloneable<Derived, BaseBalloon> {
public:
    static constexpr int Coins = CoinsPerPop;

    /// The running pop tween sequence.
    engine::Sequence popAnim;

    void Awake() override {
        BaseBalloon::Awake();
        this->OnMoveStart.Add([this] { OnMoveAnim(); });
        this->OnAttack.Add([this] { OnAttackAnim(); });
    }

    void OnObjectReset() override {
        BaseBalloon::OnObjectReset();
        // Effect 1 is the one `PlayPopAnim` scales up, so a reused balloon must start with it
        // shrunk to nothing.
        if (this->_BlastEffects.size() > 1 && this->_BlastEffects[1]) {
            this->_BlastEffects[1]->SetLocalScale(glm::vec3(0.0f));
        }
        this->_ActorData.RecoverHealth();
    }

    void OnAttacked(std::int64_t delta, const glm::vec3& moveVec) override {
        this->TakeHit(delta, moveVec, Coins);
    }
    void OnBlinded(float) override {}

    void OnMoveAnim() {
        if (engine::Animator* animator = this->_Animator.Get()) {
            animator->Play("Walk");
        }
    }

    void OnAttackAnim() {
        if (engine::Animator* animator = this->_Animator.Get()) {
            animator->Play("Attack");
        }
    }

protected:
    void PlayPopAnim() override {
        // Effect 0 holds the particles `TakeHit` plays; without an effect 1 there is nothing to
        // scale.
        if (this->_BlastEffects.size() < 2 || !this->_BlastEffects[1]) {
            return;
        }
        engine::Transform& blast = *this->_BlastEffects[1];
        // The two steps last 0.75 + 0.25 = 1, within the delay of 2 after which `TakeHit` has the
        // balloon removed.
        popAnim = engine::Tweens::NewSequence();
        popAnim.Append(
            engine::Tweens::Scale(blast, glm::vec3(1.0f), 0.75f).SetEase(engine::Ease::OutElastic));
        popAnim.Append(engine::Tweens::Scale(blast, glm::vec3(0.0f), 0.25f));
    }
};

} // namespace game
