/*
 * Turns one pointer's press and movement into a 2D value of length up to about 1, falling back to
 * the input axes while no pointer is held. A press claims the pointer and fixes the origin in
 * local units. Follow measures later positions against that origin, called both by drag events and
 * by Update. Release drops the claim on pointer up or disable, so a new press can start.
 */
#include "engine/ui/FloatingJoystick.h"

#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

#include <glm/geometric.hpp>
#include <glm/mat3x3.hpp>

namespace engine {

glm::vec2 FloatingJoystick::Value() const {
    if (pointerId >= 0) {
        return pointerValue;
    }
    if (!answersKeys || !IsActiveAndEnabled()) {
        return glm::vec2(0.0f);
    }
    glm::vec2 keys(Input::GetAxisRaw("Horizontal"), Input::GetAxisRaw("Vertical"));
    const float length = glm::length(keys);
    // Keys (1, 1) have length 1.41 and become about (0.71, 0.71); shorter input stays as it is, so
    // zero is never divided.
    return length > 1.0f ? keys / length : keys;
}

glm::vec2 FloatingJoystick::ToLocal(const glm::vec2& screen) const {
    const RectTransform* rect = GetComponent<RectTransform>();
    if (rect == nullptr || rect->GetCanvas() == nullptr) {
        return screen;
    }
    const glm::vec2 canvasPoint = rect->GetCanvas()->ScreenToCanvas(screen);
    // The third component 1 makes the matrix's translation count.
    return glm::vec2(glm::inverse(rect->ToCanvas()) * glm::vec3(canvasPoint, 1.0f));
}

void FloatingJoystick::Start() {
    if (base) {
        base->GetSceneObject().SetActive(false);
    }
}

void FloatingJoystick::OnPointerDown(PointerEventData& data) {
    // A second pointer is ignored while one is held, so the origin stays put.
    if (pointerId >= 0) {
        return;
    }
    pointerId = data.pointerId;
    pressLocal = ToLocal(data.position);
    if (base) {
        const RectTransform* rect = GetComponent<RectTransform>();
        const glm::vec2 centre = rect != nullptr ? rect->LaidOutRect().Center() : glm::vec2(0.0f);
        base->SetAnchoredPosition(pressLocal - centre);
        base->GetSceneObject().SetActive(true);
    }
    Follow(data.position);
}

void FloatingJoystick::Follow(const glm::vec2& screen) {
    glm::vec2 offset = ToLocal(screen) - pressLocal;
    const float length = glm::length(offset);
    // With radius 100, an offset of (300, 0) becomes (100, 0) and the value (1, 0).
    if (length > radius) {
        offset *= radius / length;
    }
    glm::vec2 value = radius > 0.0f ? offset / radius : glm::vec2(0.0f);
    // The dead zone clears only the value; the knob still moves by the clamped offset.
    if (glm::length(value) < deadZone) {
        value = glm::vec2(0.0f);
    }
    pointerValue = value;
    if (knob) {
        knob->SetAnchoredPosition(offset);
    }
}

void FloatingJoystick::OnDrag(PointerEventData& data) {
    if (data.pointerId == pointerId) {
        Follow(data.position);
    }
}

void FloatingJoystick::Update() {
    // Small moves before a drag starts count too: follow the finger every frame.
    glm::vec2 position;
    if (pointerId >= 0) {
        if (const UISystem* ui = UISystem::TryCurrent();
            ui != nullptr && ui->PointerPosition(pointerId, position)) {
            Follow(position);
        }
    }
}

void FloatingJoystick::OnPointerUp(PointerEventData& data) {
    if (data.pointerId == pointerId) {
        Release();
    }
}

void FloatingJoystick::OnDisable() {
    Release();
}

void FloatingJoystick::Release() {
    pointerId = -1;
    pointerValue = glm::vec2(0.0f);
    if (knob) {
        knob->SetAnchoredPosition(glm::vec2(0.0f));
    }
    if (base) {
        base->GetSceneObject().SetActive(false);
    }
}

} // namespace engine
