/*
 * Turns pointer and submit events into button callbacks and times held presses. For a long press,
 * the press starts the clock, `Update` runs it up to the threshold, and the click handler then
 * drops the click if the threshold was reached.
 */
#include "engine/ui/Button.h"

#include "engine/core/Time.h"

namespace engine {

std::uint16_t Button::HandledPointerEvents() const {
    return Selectable::HandledPointerEvents() | PointerClickBit;
}

void Button::OnPointerClick(PointerEventData& data) {
    if (data.button == 0 && IsInteractable()) {
        onClick.Invoke();
    }
}

void Button::OnSubmit() {
    onClick.Invoke();
}

void LongPressButton::OnPointerDown(PointerEventData& data) {
    Button::OnPointerDown(data);
    if (data.button != 0 || !IsInteractable()) {
        return;
    }
    held = true;
    // Cleared only by the next press, not by the release, so a click delivered after the release
    // still sees that the long press fired.
    fired = false;
    heldSeconds = 0.0f;
    onLongPressDown.Invoke();
}

void LongPressButton::OnPointerUp(PointerEventData& data) {
    Button::OnPointerUp(data);
    if (held) {
        held = false;
        onLongPressUp.Invoke();
    }
}

void LongPressButton::OnPointerClick(PointerEventData& data) {
    if (!fired) {
        Button::OnPointerClick(data);
    }
}

void LongPressButton::Update() {
    if (!held || fired) {
        return;
    }
    heldSeconds += Time::UnscaledDeltaTime();
    if (heldSeconds >= longPressSeconds) {
        fired = true;
        onLongPress.Invoke();
    }
}

} // namespace engine
