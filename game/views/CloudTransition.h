#pragma once

#include "engine/anim/AnimationHooks.h"
#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "views/IWindowTransition.h"

#include <functional>

namespace game {

/// Clouds drift in ("Open") and out ("Close"): the animation's events call `OnInterval` at the end of
/// "Open" and `OnComplete` at the end of "Close".
class CloudTransition : public engine::Cloneable<CloudTransition>,
                        public IWindowTransition,
                        public engine::AnimationEventReceiver {
public:
    CloudTransition() = default;
    CloudTransition(const CloudTransition& other) : Cloneable(other) {}

    void Display(std::function<void()> onComplete, std::function<void()> onInterval) override;
    /// The screen is covered: runs the interval callback, then plays "Close".
    void OnInterval();
    /// The clouds are gone: stops the animator, then runs the completion callback.
    void OnComplete();

    void Awake() override;
    const engine::AnimationHooks& GetAnimationHooks() const override;

private:
    engine::Ref<engine::Animator> animator;
    std::function<void()> onAnimComplete;
    std::function<void()> onAnimInterval;
};

} // namespace game
