/*
 * Finds the neighbouring animator lazily and passes speed and numbered events between it and scene
 * content.
 */
#include "hero/AnimatorExt.h"

#include "engine/core/Errors.h"

namespace game {

engine::Animator* AnimatorExt::Animator() {
    // Looks again for as long as the reference is empty, so an animator added later is still
    // found.
    if (!animator) {
        animator = GetComponent<engine::Animator>();
    }
    return animator.Get();
}

void AnimatorExt::SetAnimSpeed(float multiplier) {
    engine::Animator* controller = Animator();
    if (controller == nullptr) {
        throw engine::NullReferenceError("AnimatorExt has no animation controller on its object");
    }
    controller->SetSpeed(multiplier);
}

// Without a callback or an animator the event is dropped, whereas `SetAnimSpeed` throws.
void AnimatorExt::OnEventTrigger(int evtId) {
    if (!OnAnimEventTriggered) {
        return;
    }
    if (engine::Animator* controller = Animator()) {
        OnAnimEventTriggered(*controller, evtId);
    }
}

const engine::AnimationHooks& AnimatorExt::GetAnimationHooks() const {
    static const engine::AnimationHooks hooks =
        engine::AnimationHooks().Add("OnEventTrigger", &AnimatorExt::OnEventTrigger);
    return hooks;
}

} // namespace game
