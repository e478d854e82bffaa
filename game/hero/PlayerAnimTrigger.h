#pragma once

#include "engine/anim/AnimationHooks.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

class Player;

/// On the hero's animated model: the cast moment of the "Attack" animation calls `OnSpellCast`, which
/// throws daggers through the emitter.
class PlayerAnimTrigger : public engine::Cloneable<PlayerAnimTrigger>, public engine::AnimationEventReceiver {
public:
    /// Throws daggers through `_Emitter` (nothing when it is missing).
    void OnSpellCast();

    const engine::AnimationHooks& GetAnimationHooks() const override;
    auto Refs() { return std::tie(_Emitter); }

    /// Not used by the trigger's logic.
    engine::Ref<Player> _Player;
    /// The hero's emitter; a component that implements `IDaggerEmitter`.
    engine::Ref<engine::Component> _Emitter;
};

} // namespace game
