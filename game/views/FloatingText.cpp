/*
 * Pops up short text labels by copying a template label, then moves and fades the copies each
 * frame. PopUp asks the emitter base for an instance and writes the text into it, while
 * PopUpAtWorldPoint first turns a 3D point into a local position under the container and then goes
 * through PopUp. Update ages the live copies, and the base decides when they end.
 */
#include "views/FloatingText.h"

#include "views/UiPlane.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <optional>

#include <glm/matrix.hpp>

namespace game {

void FloatingText::Awake() {
    const engine::Text* label = CurrentTemplate();
    if (label == nullptr) {
        FailCheck("FloatingText: Template component is not allowed to be null!");
    } else if (&label->GetSceneObject() == &GetSceneObject()) {
        FailCheck("FloatingText: Attaching Text component of its own as a template is not allowed!");
    }
}

engine::Text* FloatingText::CurrentTemplate() const {
    return _TargetType == FloatingTextTarget::Text ? _Template.Get() : _TemplateTMP.Get();
}

void FloatingText::PopUp(const std::string& text, const glm::vec3& originPos, bool isLocal) {
    engine::Text* label = CurrentTemplate();
    if (label == nullptr) {
        return;
    }
    // Emit returns null when no copy may be made, and the text is then dropped rather than queued.
    engine::SceneObject* instance = Emit(label->GetSceneObject(), originPos, isLocal);
    if (instance == nullptr) {
        return;
    }
    if (auto* copy = instance->GetComponent<engine::Text>()) {
        copy->SetText(text);
        // Each copy starts fully opaque whatever the template's alpha; Update takes over the alpha
        // afterwards.
        glm::vec4 color = copy->Color();
        color.a = 1.0f;
        copy->SetColor(color);
    }
}

void FloatingText::PopUpAtWorldPoint(const std::string& text, const glm::vec3& world,
                                     const engine::Camera& camera) {
    engine::Text* label = CurrentTemplate();
    engine::Transform* container = _Container.Get() != nullptr ? _Container.Get() : &GetTransform();
    auto* rect = container->GetSceneObject().GetComponent<engine::RectTransform>();
    if (label == nullptr || rect == nullptr || rect->GetCanvas() == nullptr) {
        return;
    }
    const std::optional<glm::vec2> point = UiPlane::WorldToCanvas(camera, *rect->GetCanvas(), world);
    if (!point) {
        return;
    }
    // The copy's pivot sits at its anchor point plus its local x/y; place the template's anchor there.
    const glm::vec2 inContainer = glm::vec2(glm::inverse(rect->ToCanvas()) * glm::vec3(*point, 1.0f));
    // A copy's local position counts from its anchor, not from the container's origin, so the
    // anchor is subtracted. With the template's pivot at (30, -50) and an anchored position of
    // (30, 50), the anchor is at (0, -100), and a target of (120, 40) becomes the local position
    // (120, 140). Without a rect on the template the difference is zero.
    glm::vec2 anchorPoint = inContainer;
    if (const auto* labelRect = label->GetSceneObject().GetComponent<engine::RectTransform>()) {
        anchorPoint = labelRect->PivotIn(rect->Rect()) - labelRect->AnchoredPosition();
    }
    PopUp(text, glm::vec3(inContainer - anchorPoint, 0.0f), true);
}

void FloatingText::Update() {
    const float dt = engine::Time::DeltaTime();
    Age(dt, [this, dt](engine::SceneObject& instance, float age) {
        engine::Transform& transform = instance.GetTransform();
        // The speed is turned by the copy's own rotation: a copy rotated 90 degrees about z with
        // the default speed drifts towards negative x.
        transform.SetLocalPosition(transform.LocalPosition() + transform.LocalRotation() * (_Speed * dt));
        if (auto* label = instance.GetComponent<engine::Text>()) {
            glm::vec4 color = label->Color();
            color.a = _AlphaCurve.Evaluate(age);
            label->SetColor(color);
        }
    });
}

std::unique_ptr<engine::Component> FloatingText::Clone() const {
    auto clone = std::make_unique<FloatingText>(*this);
    // The member-wise copy also takes over the list of live instances, which belong to the
    // original, so the clone drops it.
    clone->ForgetInstances();
    return clone;
}

} // namespace game
