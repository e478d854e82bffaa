#pragma once

#include "engine/ui/Joystick.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"

#include <glm/vec2.hpp>

namespace engine {

/// The on-screen joystick: its element is the touch area; where a finger goes down the base appears
/// and the knob follows the finger up to `Radius` away. Values run from -1 to 1 (the knob's offset over
/// the radius, no longer than 1, zero inside the dead zone). With no finger on it, the joystick answers
/// the keyboard and gamepad axes (WASD, the arrow keys, the left stick).
/// The base should be a child anchored at the area's centre and the knob a child of the base.
class FloatingJoystick : public Cloneable<FloatingJoystick, Joystick>, public PointerHandler {
public:
    float Horizontal() const override { return Value().x; }
    float Vertical() const override { return Value().y; }
    /// Both values.
    glm::vec2 Value() const;
    /// Whether a finger steers it now.
    bool IsHeld() const { return pointerId >= 0; }

    void SetBase(RectTransform* value) { base = value; }
    void SetKnob(RectTransform* value) { knob = value; }
    /// Knob travel in canvas units.
    float Radius() const { return radius; }
    void SetRadius(float value) { radius = value; }
    /// Fraction of the radius that counts as no input.
    void SetDeadZone(float value) { deadZone = value; }
    /// Whether keys and the gamepad stick steer it when no finger does.
    void SetAnswersKeys(bool value) { answersKeys = value; }

    std::uint16_t HandledPointerEvents() const override { return PointerDownBit | PointerUpBit | DragBit; }
    void OnPointerDown(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;

    void Start() override;
    void Update() override;
    void OnDisable() override;
    auto Refs() { return std::tie(base, knob); }

private:
    /// A screen point in the area's own space.
    glm::vec2 ToLocal(const glm::vec2& screen) const;
    void Follow(const glm::vec2& screen);
    void Release();

    Ref<RectTransform> base;
    Ref<RectTransform> knob;
    float radius = 150.0f;
    float deadZone = 0.05f;
    bool answersKeys = true;
    int pointerId = -1;
    glm::vec2 pressLocal{0.0f};
    glm::vec2 pointerValue{0.0f};
};

} // namespace engine
