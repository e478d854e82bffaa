/*
 * Swings an arrow back and forth and maps its angle to one of several options. Update changes the
 * angle while the spinner is active; UpdateRotation then stores it, moves the arrow and reports a
 * changed option. Trigger and Halt turn the swinging on and off.
 */
#include "views/SpinnerBtn.h"

#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

namespace game {

void SpinnerBtn::Awake() {
    if (!_Spinner) {
        _Spinner = &GetTransform();
    }
}

void SpinnerBtn::Trigger() {
    rotation = 0.0f;
    // Inactive during the reset, so that the jump to 0 does not reach the listener.
    isActive = false;
    UpdateRotation(0.0f);
    isActive = true;
}

int SpinnerBtn::Halt() {
    isActive = false;
    return GetOption();
}

int SpinnerBtn::GetOption() const {
    const int n = static_cast<int>(_Options.size());
    if (n == 0) {
        return 0;
    }
    // With 3 options each spans 20 degrees: rotation 0 gives 30 / 20 = 1.5, so option 1.
    const float raw = std::fmod((rotation + 30.0f) / (60.0f / static_cast<float>(n)), static_cast<float>(n));
    return std::clamp(static_cast<int>(raw), 0, n - 1);
}

void SpinnerBtn::UpdateRotation(float d) {
    rotation = d;
    if (engine::Transform* arrow = _Arrow.Get()) {
        if (_BtnType == SpinnerBtnType::Rotational) {
            arrow->SetRotation(glm::angleAxis(glm::radians(d), glm::vec3(0, 0, 1)));
        } else {
            float width = 0.0f;
            if (engine::Transform* spinner = _Spinner.Get()) {
                if (auto* rect = spinner->GetSceneObject().GetComponent<engine::RectTransform>()) {
                    width = rect->Rect().size.x;
                }
            }
            glm::vec3 local = arrow->LocalPosition();
            // Maps 30 degrees to half the spinner's width: at width 300, 15 degrees puts x at 75.
            local.x = width * 0.5f * d / 30.0f;
            arrow->SetLocalPosition(local);
        }
    }
    if (isActive) {
        const int option = GetOption();
        if (option != prevOption) {
            prevOption = option;
            if (onOptionSwitchListener) {
                onOptionSwitchListener(option);
            }
        }
    }
}

void SpinnerBtn::Update() {
    if (!isActive) {
        return;
    }
    if (isClockwise) {
        UpdateRotation(rotation + engine::Time::DeltaTime() * _Speed);
        if (rotation >= 30.0f) {
            isClockwise = false;
        }
    } else {
        UpdateRotation(rotation - engine::Time::DeltaTime() * _Speed);
        if (rotation <= -30.0f) {
            isClockwise = true;
        }
    }
}

} // namespace game
