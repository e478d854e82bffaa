/*
 * Fits the reference resolution to the screen and keeps the canvas registered with the UI system
 * while enabled.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/Application.h"
#include "engine/ui/UISystem.h"

#include <algorithm>

namespace engine {

float Canvas::ScaleFactor() const {
    const float w = static_cast<float>(std::max(1, Screen::Width()));
    const float h = static_cast<float>(std::max(1, Screen::Height()));
    // The smaller ratio wins: 1080 x 1920 on a 1920 x 1080 screen gives min(1.78, 0.5625) =
    // 0.5625, so `Size` is about 3413 x 1920.
    return std::min(w / referenceResolution.x, h / referenceResolution.y);
}

glm::vec2 Canvas::Size() const {
    return glm::vec2(static_cast<float>(std::max(1, Screen::Width())),
                     static_cast<float>(std::max(1, Screen::Height()))) /
           ScaleFactor();
}

void Canvas::OnEnable() {
    UISystem::Current().Register(*this);
}

void Canvas::OnDisable() {
    if (UISystem* system = UISystem::TryCurrent()) {
        system->Unregister(*this);
    }
}

} // namespace engine
