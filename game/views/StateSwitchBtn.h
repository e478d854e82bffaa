#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"

#include <vector>

namespace game {

/// Shows exactly one of its state objects: the one whose index is the state.
class StateSwitchBtn : public engine::Cloneable<StateSwitchBtn> {
public:
    int State() const { return _State; }
    /// A different state shows its object, hides the others and raises the change event.
    void SetState(int value);
    /// Authoring aid: notes whether any state objects exist.
    void OnStateListValueChanged() { shouldStateInputDisplay = !_StateObjects.empty(); }
    bool ShouldStateInputDisplay() const { return shouldStateInputDisplay; }

    auto Refs() { return std::tie(_StateObjects); }

    std::vector<engine::Ref<engine::SceneObject>> _StateObjects;
    engine::Event<> _OnStateChange;
    int _State = 0;

private:
    bool shouldStateInputDisplay = false;
};

} // namespace game
