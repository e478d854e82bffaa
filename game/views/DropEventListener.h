#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/PointerEvents.h"

#include <optional>

namespace game {

/// An event taking the pointer's data.
using DropEvent = engine::Event<engine::PointerEventData&>;

/// Raises `Action` (when set) when a drag is dropped on it.
class DropEventListener : public engine::Cloneable<DropEventListener>, public engine::PointerHandler {
public:
    DropEventListener() = default;
    DropEventListener(const DropEventListener& other) : Cloneable(other), PointerHandler(other) {}

    std::uint16_t HandledPointerEvents() const override { return engine::DropBit; }
    void OnDrop(engine::PointerEventData& data) override {
        if (Action) {
            Action->Invoke(data);
        }
    }

    std::optional<DropEvent> Action;
};

} // namespace game
