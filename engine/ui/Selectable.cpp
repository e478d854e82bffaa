/*
 * Derives a control's state from its own flag, the canvas groups above it, the pointer flags and
 * the UI focus, and shows it on a target graphic. Pointer callbacks only set flags; LateUpdate
 * works out the state afterwards and restyles the graphic when it differs from the one last
 * applied.
 */
#include "engine/ui/Selectable.h"

#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/UiImage.h"

namespace engine {

bool Selectable::IsInteractable() const {
    if (!interactable || !IsActiveAndEnabled()) {
        return false;
    }
    const RectTransform* rect = GetComponent<RectTransform>();
    // The layout pass writes the group flag together with the canvas, so the flag is not consulted
    // while no canvas is set.
    return rect == nullptr || rect->GetCanvas() == nullptr || rect->GroupInteractable();
}

Selectable::State Selectable::CurrentState() const {
    if (!IsInteractable()) {
        return State::Disabled;
    }
    if (pointerDown) {
        return State::Pressed;
    }
    const UISystem* ui = UISystem::TryCurrent();
    if (pointerInside || (ui != nullptr && ui->Focused() == this)) {
        return State::Highlighted;
    }
    return State::Normal;
}

std::uint16_t Selectable::HandledPointerEvents() const {
    return PointerEnterBit | PointerExitBit | PointerDownBit | PointerUpBit;
}

void Selectable::OnPointerDown(PointerEventData& data) {
    if (data.button == 0 && IsInteractable()) {
        pointerDown = true;
    }
}

void Selectable::Awake() {
    if (!targetGraphic) {
        targetGraphic = GetComponent<Graphic>();
    }
    if (auto* image = dynamic_cast<UiImage*>(targetGraphic.Get())) {
        // Kept so that ApplyLook can put it back when a pressed or disabled sprite no longer
        // applies.
        normalSprite = image->GetSprite();
    }
}

void Selectable::LateUpdate() {
    const State state = CurrentState();
    if (!lookApplied || state != appliedState) {
        ApplyLook(state);
    }
}

void Selectable::OnDisable() {
    // UISystem sends no up or exit to a disabled component, so flags left set here would still
    // show after enabling.
    pointerDown = false;
    pointerInside = false;
}

void Selectable::ApplyLook(State state) {
    lookApplied = true;
    appliedState = state;
    Graphic* graphic = targetGraphic.Get();
    if (graphic == nullptr) {
        return;
    }
    // Indexed by the State value, so the order must match the enum: Pressed is 2 and picks
    // look.pressed.
    const glm::vec4 tints[] = {look.normal, look.highlighted, look.pressed, look.disabled};
    graphic->SetTint(tints[static_cast<int>(state)]);
    if (auto* image = dynamic_cast<UiImage*>(graphic)) {
        std::shared_ptr<Sprite> sprite = normalSprite;
        if (state == State::Pressed && look.pressedSprite) {
            sprite = look.pressedSprite;
        } else if (state == State::Disabled && look.disabledSprite) {
            sprite = look.disabledSprite;
        }
        if (sprite != image->GetSprite()) {
            image->SetSprite(sprite);
        }
    }
}

} // namespace engine
