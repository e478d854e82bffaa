/*
 * Binds the animation event name "OnSpellCast" to a method that looks up the dagger interface on
 * `_Emitter` at each call, so another component implementing it can stand in.
 */
#include "hero/PlayerAnimTrigger.h"

#include "hero/IDaggerEmitter.h"

namespace game {

void PlayerAnimTrigger::OnSpellCast() {
    if (auto* emitter = dynamic_cast<IDaggerEmitter*>(_Emitter.Get())) {
        emitter->EmitDagger();
    }
}

const engine::AnimationHooks& PlayerAnimTrigger::GetAnimationHooks() const {
    static const engine::AnimationHooks hooks =
        engine::AnimationHooks().Add("OnSpellCast", &PlayerAnimTrigger::OnSpellCast);
    return hooks;
}

} // namespace game
