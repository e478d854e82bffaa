/*
 * Relays state callbacks to handlers stored on the `AnimatorExt` beside the animator, looking the
 * component up at each call so that no reference is kept between them.
 */
#include "hero/SimpleSMB.h"

#include "engine/anim/Animator.h"
#include "hero/AnimatorExt.h"

namespace game {

std::unique_ptr<engine::StateBehaviour> SimpleSMB::Clone() const {
    // The behaviour declares no fields of its own, so the copy constructor makes a complete clone.
    return std::make_unique<SimpleSMB>(*this);
}

void SimpleSMB::OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& stateInfo,
                             int layerIndex) {
    AnimatorExt* ext = animator.GetComponent<AnimatorExt>();
    // An animator without the component, or with this handler unset, simply lets the event pass;
    // exit and move follow the same rule.
    if (ext != nullptr && ext->OnAnimStateEnter) {
        ext->OnAnimStateEnter(animator, stateInfo, layerIndex);
    }
}

void SimpleSMB::OnStateExit(engine::Animator& animator, const engine::AnimatorStateInfo& stateInfo,
                            int layerIndex) {
    AnimatorExt* ext = animator.GetComponent<AnimatorExt>();
    if (ext != nullptr && ext->OnAnimStateExit) {
        ext->OnAnimStateExit(animator, stateInfo, layerIndex);
    }
}

void SimpleSMB::OnStateMove(engine::Animator& animator, const engine::AnimatorStateInfo& stateInfo,
                            int layerIndex) {
    AnimatorExt* ext = animator.GetComponent<AnimatorExt>();
    if (ext != nullptr && ext->OnAnimStateMove) {
        ext->OnAnimStateMove(animator, stateInfo, layerIndex);
    }
}

} // namespace game
