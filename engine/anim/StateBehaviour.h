#pragma once

#include <memory>

namespace engine {

class Animator;
struct AnimatorStateInfo;

/// Script attached to a state of an animation controller; hears the state being entered, left and
/// stepped. Each animator holds its own copies (`Clone`).
class StateBehaviour {
public:
    virtual ~StateBehaviour() = default;

    /// A copy for a cloned animator.
    virtual std::unique_ptr<StateBehaviour> Clone() const = 0;
    /// The state became the current one.
    virtual void OnStateEnter(Animator& /*animator*/, const AnimatorStateInfo& /*info*/, int /*layerIndex*/) {
    }
    /// The state stopped being the current one.
    virtual void OnStateExit(Animator& /*animator*/, const AnimatorStateInfo& /*info*/, int /*layerIndex*/) {}
    /// The state advanced by one animator step.
    virtual void OnStateMove(Animator& /*animator*/, const AnimatorStateInfo& /*info*/, int /*layerIndex*/) {}
};

} // namespace engine
