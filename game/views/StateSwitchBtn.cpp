/*
 * Switches between alternative objects by index; setting the current state again does nothing, and
 * an index without an object hides them all.
 */
#include "views/StateSwitchBtn.h"

namespace game {

void StateSwitchBtn::SetState(int value) {
    if (value == _State) {
        return;
    }
    _State = value;
    for (std::size_t i = 0; i < _StateObjects.size(); ++i) {
        if (engine::SceneObject* object = _StateObjects[i].Get()) {
            object->SetActive(static_cast<int>(i) == value);
        }
    }
    _OnStateChange.Invoke();
}

} // namespace game
