#pragma once

#include "engine/anim/StateBehaviour.h"

namespace game {

/// State behaviour that hands a state's enter, exit and move to the `AnimatorExt` next to the controller.
class SimpleSMB : public engine::StateBehaviour {
public:
    std::unique_ptr<engine::StateBehaviour> Clone() const override;
    void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& stateInfo,
                      int layerIndex) override;
    void OnStateExit(engine::Animator& animator, const engine::AnimatorStateInfo& stateInfo,
                     int layerIndex) override;
    void OnStateMove(engine::Animator& animator, const engine::AnimatorStateInfo& stateInfo,
                     int layerIndex) override;
};

} // namespace game
