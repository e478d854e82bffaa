/*
 * Plays a two-part transition driven by animation events. Display stores the callbacks and starts
 * "Open"; OnInterval runs the interval callback and starts "Close"; OnComplete ends the run.
 */
#include "views/CloudTransition.h"

namespace game {

void CloudTransition::Awake() {
    animator = GetComponent<engine::Animator>();
}

void CloudTransition::Display(std::function<void()> onComplete, std::function<void()> onInterval) {
    onAnimComplete = std::move(onComplete);
    onAnimInterval = std::move(onInterval);
    if (engine::Animator* a = animator.Get()) {
        a->SetEnabled(true);
        a->Play("Open", 0);
    }
}

void CloudTransition::OnInterval() {
    if (onAnimInterval) {
        onAnimInterval();
    }
    if (engine::Animator* a = animator.Get()) {
        a->Play("Close", 0);
    }
}

void CloudTransition::OnComplete() {
    // The animator is switched off before the callback runs, because a Display call inside it
    // switches the animator on again and must have the last word.
    if (engine::Animator* a = animator.Get()) {
        a->SetEnabled(false);
    }
    if (onAnimComplete) {
        // The callback may start the next transition, which stores new callbacks.
        auto complete = std::move(onAnimComplete);
        // A moved-from std::function has an unspecified value, so it is emptied explicitly.
        onAnimComplete = nullptr;
        complete();
    }
}

const engine::AnimationHooks& CloudTransition::GetAnimationHooks() const {
    static const engine::AnimationHooks hooks = engine::AnimationHooks()
                                                    .Add("OnInterval", &CloudTransition::OnInterval)
                                                    .Add("OnComplete", &CloudTransition::OnComplete);
    return hooks;
}

} // namespace game
