#pragma once

#include "actors/IAttackable.h"

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace game {

/// Whom a balloon chases and strikes: a component weapons can hit, held so that it reads as empty once
/// its object is gone. The balloon manager hands the run's hero to every balloon it spawns.
class AttackTarget {
public:
    AttackTarget() = default;
    template <typename T> explicit AttackTarget(T& target) : component(&target), attackable(&target) {}

    /// The target to strike, or null when there is none (or it was destroyed).
    IAttackable* Attackable() const { return component.Get() != nullptr ? attackable : nullptr; }
    /// The target's scene object, or null.
    engine::SceneObject* Object() const {
        engine::Component* target = component.Get();
        return target != nullptr ? &target->GetSceneObject() : nullptr;
    }

private:
    engine::Ref<engine::Component> component;
    IAttackable* attackable = nullptr;
};

} // namespace game
