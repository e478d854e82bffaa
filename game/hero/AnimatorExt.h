#pragma once

#include "engine/anim/AnimationHooks.h"
#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <functional>

namespace game {

/// Next to an animation controller: forwards its state changes (through `SimpleSMB`) and its numbered
/// animation events (the hook "OnEventTrigger") to callbacks set by scene content.
class AnimatorExt : public engine::Cloneable<AnimatorExt>, public engine::AnimationEventReceiver {
public:
    using StateCallback = std::function<void(engine::Animator&, const engine::AnimatorStateInfo&, int)>;

    /// The animation controller on the same scene object, found on first use (null when there is none).
    engine::Animator* Animator();
    /// Sets the controller's playback speed.
    virtual void SetAnimSpeed(float multiplier);
    /// Calls `OnAnimEventTriggered` with the controller and `evtId`, if set.
    virtual void OnEventTrigger(int evtId);

    const engine::AnimationHooks& GetAnimationHooks() const override;
    /// A clone uses its own controller.
    auto Refs() { return std::tie(animator); }

    StateCallback OnAnimStateEnter;
    StateCallback OnAnimStateExit;
    StateCallback OnAnimStateMove;
    std::function<void(engine::Animator&, int)> OnAnimEventTriggered;

private:
    engine::Ref<engine::Animator> animator;
};

} // namespace game
