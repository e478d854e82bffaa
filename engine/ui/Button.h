#pragma once

#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

/// A control that raises `OnClick` on a primary-button click (press and release over it, without
/// a drag in between) or on submit while focused, when interactable.
class Button : public Cloneable<Button, Selectable> {
public:
    Button() = default;
    /// A clone starts without the listeners added at run time.
    Button(const Button& other) : Cloneable(other) {}

    Event<>& OnClick() { return onClick; }

    std::uint16_t HandledPointerEvents() const override;
    void OnPointerClick(PointerEventData& data) override;
    void OnSubmit() override;

private:
    Event<> onClick;
};

/// A button that also tells a long press apart: `OnLongPressDown` at the press, `OnLongPress` once
/// the press has been held `LongPressSeconds` (unscaled), `OnLongPressUp` at the release. A press that
/// became a long press gives no click.
class LongPressButton : public Cloneable<LongPressButton, Button> {
public:
    LongPressButton() = default;
    LongPressButton(const LongPressButton& other)
        : Cloneable(other), longPressSeconds(other.longPressSeconds) {}

    float LongPressSeconds() const { return longPressSeconds; }
    void SetLongPressSeconds(float value) { longPressSeconds = value; }
    Event<>& OnLongPress() { return onLongPress; }
    Event<>& OnLongPressDown() { return onLongPressDown; }
    Event<>& OnLongPressUp() { return onLongPressUp; }

    void OnPointerDown(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;
    void OnPointerClick(PointerEventData& data) override;
    void Update() override;

private:
    Event<> onLongPress;
    Event<> onLongPressDown;
    Event<> onLongPressUp;
    float longPressSeconds = 0.5f;
    float heldSeconds = 0.0f;
    bool held = false;
    bool fired = false;
};

} // namespace engine
