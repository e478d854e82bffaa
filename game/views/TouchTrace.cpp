/*
 * Spawns copies of a template mark and restyles them by age. A touch that has just begun, or a
 * direct caller, gives a screen point, which PopUpAtScreenPoint turns into a local position for
 * PopUp to emit. Update then walks the live copies through the inherited Age and sets scale and
 * alpha from the curves.
 */
#include "views/TouchTrace.h"

#include "views/UiPlane.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

#include <glm/matrix.hpp>

namespace game {

void TouchTrace::Awake() {
    const engine::CanvasGroup* mark = _Template.Get();
    if (mark == nullptr) {
        FailCheck("TouchTrace: Template component is not allowed to be null!");
        return;
    }
    // A template on this very object would make each copy carry another TouchTrace along with the
    // mark.
    if (&mark->GetSceneObject() == &GetSceneObject()) {
        FailCheck("TouchTrace: Attaching CanvasGroup component of its own as a template is not allowed!");
    }
}

void TouchTrace::PopUp(const glm::vec3& originPos, bool isLocal) {
    engine::CanvasGroup* mark = _Template.Get();
    if (mark == nullptr) {
        return;
    }
    engine::SceneObject* instance = Emit(mark->GetSceneObject(), originPos, isLocal);
    if (instance == nullptr) {
        return;
    }
    // The look of age zero is set here, so the copy does not show the template's own alpha and
    // scale until Age first reaches it.
    if (auto* group = instance->GetComponent<engine::CanvasGroup>()) {
        group->SetAlpha(1.0f);
    }
    instance->GetTransform().SetLocalScale(_Scale * _ScaleCurve.Evaluate(0.0f));
}

void TouchTrace::PopUpAtScreenPoint(const glm::vec2& screen) {
    engine::CanvasGroup* mark = _Template.Get();
    engine::Transform* container = _Container.Get() != nullptr ? _Container.Get() : &GetTransform();
    auto* rect = container->GetSceneObject().GetComponent<engine::RectTransform>();
    if (mark == nullptr || rect == nullptr || rect->GetCanvas() == nullptr) {
        return;
    }
    const glm::vec2 point = rect->GetCanvas()->ScreenToCanvas(screen);
    const glm::vec2 inContainer = glm::vec2(glm::inverse(rect->ToCanvas()) * glm::vec3(point, 1.0f));
    // The copy's pivot sits at its anchor point plus its local x/y; take the anchor point off.
    glm::vec2 anchorPoint(0.0f);
    // For example, a touch at (30, 40) in the container with the anchor point at (100, 50) gives
    // the local position (-70, -10).
    if (const auto* markRect = mark->GetSceneObject().GetComponent<engine::RectTransform>()) {
        anchorPoint = markRect->PivotIn(rect->Rect()) - markRect->AnchoredPosition();
    }
    PopUp(glm::vec3(inContainer - anchorPoint, 0.0f), true);
}

void TouchTrace::Update() {
    if (_FollowPointers && PassedChecks()) {
        for (int i = 0; i < engine::Input::TouchCount(); ++i) {
            const engine::Touch touch = engine::Input::GetTouch(i);
            // Just the first phase counts, so a held or dragged finger leaves one mark.
            if (touch.phase == engine::TouchPhase::Began) {
                PopUpAtScreenPoint(touch.position);
            }
        }
    }
    // Ageing stays outside the condition above, so marks made through PopUp also grow and fade
    // when pointers are not followed.
    Age(engine::Time::DeltaTime(), [this](engine::SceneObject& instance, float age) {
        instance.GetTransform().SetLocalScale(_Scale * _ScaleCurve.Evaluate(age));
        if (auto* group = instance.GetComponent<engine::CanvasGroup>()) {
            group->SetAlpha(_AlphaCurve.Evaluate(age));
        }
    });
}

// The copy constructor takes over the base's record of live marks too; forgetting it keeps the
// clone from ageing marks that the original emitted.
std::unique_ptr<engine::Component> TouchTrace::Clone() const {
    auto clone = std::make_unique<TouchTrace>(*this);
    clone->ForgetInstances();
    return clone;
}

} // namespace game
