/*
 * Passes the begin, move and end of a pointer drag on to three optional events. Each handler hands
 * its event to `Raise`, which invokes it with the pointer's data if it is set, so a listener may
 * use just some of the stages.
 */
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/PointerEvents.h"

#include <optional>

namespace game {

/// An event taking the pointer's data.
using DragEvent = engine::Event<engine::PointerEventData&>;

/// Raises its begin-drag, drag and end-drag events (those that are set) with the pointer's data.
class DragEventListener : public engine::Cloneable<DragEventListener>, public engine::PointerHandler {
public:
    DragEventListener() = default;
    // Only the bases are copied, so the three events of a copy start unset and it does not call
    // the source's callbacks.
    DragEventListener(const DragEventListener& other) : Cloneable(other), PointerHandler(other) {}

    std::uint16_t HandledPointerEvents() const override {
        return engine::BeginDragBit | engine::DragBit | engine::EndDragBit;
    }
    void OnBeginDrag(engine::PointerEventData& data) override { Raise(onBeginDrag, data); }
    void OnDrag(engine::PointerEventData& data) override { Raise(onDrag, data); }
    void OnEndDrag(engine::PointerEventData& data) override { Raise(onEndDrag, data); }

    std::optional<DragEvent> onDrag;
    std::optional<DragEvent> onBeginDrag;
    std::optional<DragEvent> onEndDrag;

private:
    static void Raise(const std::optional<DragEvent>& event, engine::PointerEventData& data) {
        if (event) {
            event->Invoke(data);
        }
    }
};

} // namespace game
