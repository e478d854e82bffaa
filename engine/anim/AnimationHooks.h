#pragma once

#include "engine/anim/AnimationState.h"

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class AnimationHooks;

/// A component that answers animation events derives from this too and lists its hooks by name.
class AnimationEventReceiver {
public:
    virtual ~AnimationEventReceiver() = default;
    /// The hooks of this component type; usually a function-local static table.
    virtual const AnimationHooks& GetAnimationHooks() const = 0;
};

/// Named hooks of one component type: `AnimationHooks().Add("OnSpellCast", &Trigger::OnSpellCast)`.
/// A hook takes nothing or the event's int parameter; virtual members dispatch as usual.
class AnimationHooks {
public:
    template <typename T> AnimationHooks& Add(std::string name, void (T::*hook)()) {
        hooks.emplace_back(std::move(name), [hook](AnimationEventReceiver& receiver, const AnimationEvent&) {
            (static_cast<T&>(receiver).*hook)();
        });
        return *this;
    }
    template <typename T> AnimationHooks& Add(std::string name, void (T::*hook)(int)) {
        hooks.emplace_back(std::move(name),
                           [hook](AnimationEventReceiver& receiver, const AnimationEvent& event) {
                               (static_cast<T&>(receiver).*hook)(event.intParameter);
                           });
        return *this;
    }

    /// Calls the hook named after the event on `receiver`; false when there is none.
    bool Invoke(AnimationEventReceiver& receiver, const AnimationEvent& event) const {
        for (const auto& [name, call] : hooks) {
            if (name == event.functionName) {
                call(receiver, event);
                return true;
            }
        }
        return false;
    }

private:
    std::vector<std::pair<std::string, std::function<void(AnimationEventReceiver&, const AnimationEvent&)>>>
        hooks;
};

} // namespace engine
