/*
 * Turns pointer clicks on a component into an event, ignoring buttons other than button 0.
 */
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/PointerEvents.h"

namespace game {

/// Raises `onClick` on a click with the primary button.
class ClickEventListener : public engine::Cloneable<ClickEventListener>, public engine::PointerHandler {
public:
    ClickEventListener() = default;
    // onClick is left out of the initializers, so a copy starts with an empty event and does not
    // call the original's listeners.
    ClickEventListener(const ClickEventListener& other) : Cloneable(other), PointerHandler(other) {}

    std::uint16_t HandledPointerEvents() const override { return engine::PointerClickBit; }
    void OnPointerClick(engine::PointerEventData& data) override {
        if (data.button == 0) {
            onClick.Invoke();
        }
    }

    engine::Event<> onClick;
};

} // namespace game
