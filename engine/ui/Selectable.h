#pragma once

#include "engine/core/Component.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEvents.h"

#include <memory>

#include <glm/vec4.hpp>

namespace engine {

class Sprite;

/// What a control looks like in each state: a tint of its target graphic, and optionally a sprite
/// for the pressed and disabled states (when the target is an image).
struct SelectableLook {
    glm::vec4 normal{1.0f};
    glm::vec4 highlighted{0.95f, 0.95f, 0.95f, 1.0f};
    glm::vec4 pressed{0.78f, 0.78f, 0.78f, 1.0f};
    glm::vec4 disabled{0.6f, 0.6f, 0.6f, 0.6f};
    std::shared_ptr<Sprite> pressedSprite;
    std::shared_ptr<Sprite> disabledSprite;
};

/// The base of controls: interactable or not (also off when a canvas group over it is not), a
/// normal/highlighted/pressed/disabled look on a target graphic, and a submit action for focus
/// navigation.
class Selectable : public Component, public PointerHandler {
public:
    enum class State { Normal, Highlighted, Pressed, Disabled };

    bool Interactable() const { return interactable; }
    void SetInteractable(bool value) { interactable = value; }
    /// Interactable itself and under interactable canvas groups (as last laid out).
    bool IsInteractable() const;
    /// Whether keys and the gamepad can focus it; a pointer-only control (a pause button over play)
    /// is not, so its screen keeps the direction keys for the game.
    bool Navigable() const { return navigable; }
    void SetNavigable(bool value) { navigable = value; }

    const Ref<Graphic>& TargetGraphic() const { return targetGraphic; }
    void SetTargetGraphic(Graphic* value) { targetGraphic = value; }
    SelectableLook& Look() { return look; }

    /// The state the look shows now.
    State CurrentState() const;
    /// Return or Space while focused.
    virtual void OnSubmit() {}

    std::uint16_t HandledPointerEvents() const override;
    void OnPointerEnter(PointerEventData&) override { pointerInside = true; }
    void OnPointerExit(PointerEventData&) override { pointerInside = false; }
    void OnPointerDown(PointerEventData& data) override;
    void OnPointerUp(PointerEventData&) override { pointerDown = false; }

    void Awake() override;
    void LateUpdate() override;
    void OnDisable() override;
    auto Refs() { return std::tie(targetGraphic); }

private:
    void ApplyLook(State state);

    bool interactable = true;
    bool navigable = true;
    Ref<Graphic> targetGraphic;
    SelectableLook look;
    std::shared_ptr<Sprite> normalSprite;
    bool pointerInside = false;
    bool pointerDown = false;
    bool lookApplied = false;
    State appliedState = State::Normal;
};

} // namespace engine
