#pragma once

#include "engine/core/Ref.h"

#include <cstdint>

#include <glm/vec2.hpp>

namespace engine {

class SceneObject;

/// One pointer's event: where it is (screen pixels, origin bottom left), how it moved, and what it
/// pressed, drags and hovers.
struct PointerEventData {
    /// The finger id (the mouse is finger 0), or -1 for a focus-navigation press.
    int pointerId = 0;
    /// 0 primary, 1 secondary, 2 middle.
    int button = 0;
    glm::vec2 position{0.0f};
    glm::vec2 delta{0.0f};
    glm::vec2 pressPosition{0.0f};
    bool dragging = false;
    bool eligibleForClick = false;
    /// Seconds since the press, by the unscaled clock.
    float pressSeconds = 0.0f;
    Ref<SceneObject> pointerPress;
    Ref<SceneObject> pointerDrag;
    Ref<SceneObject> pointerEnter;
    /// What the pointer is over now.
    Ref<SceneObject> hovered;
};

/// Pointer events a handler takes, as bits.
enum PointerEventBits : std::uint16_t {
    PointerEnterBit = 1,
    PointerExitBit = 2,
    PointerDownBit = 4,
    PointerUpBit = 8,
    PointerClickBit = 16,
    BeginDragBit = 32,
    DragBit = 64,
    EndDragBit = 128,
    DropBit = 256,
};

/// A component side that takes pointer events. The UI sends each event to the nearest object, from
/// the one hit upwards, that has an enabled handler taking it, and to every such handler on it.
class PointerHandler {
public:
    virtual ~PointerHandler() = default;
    /// The events this handler takes (`PointerEventBits`).
    virtual std::uint16_t HandledPointerEvents() const = 0;

    virtual void OnPointerEnter(PointerEventData&) {}
    virtual void OnPointerExit(PointerEventData&) {}
    virtual void OnPointerDown(PointerEventData&) {}
    virtual void OnPointerUp(PointerEventData&) {}
    virtual void OnPointerClick(PointerEventData&) {}
    virtual void OnBeginDrag(PointerEventData&) {}
    virtual void OnDrag(PointerEventData&) {}
    virtual void OnEndDrag(PointerEventData&) {}
    virtual void OnDrop(PointerEventData&) {}
};

} // namespace engine
