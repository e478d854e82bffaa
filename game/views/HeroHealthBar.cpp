/*
 * Draws the hero's health over the hero's head from a reading pulled once a frame. LateUpdate asks
 * the source, hides the bar through its canvas group when there is no reading, and otherwise
 * updates the fill, trail and flash in Show and then moves the bar in Place. The fill, trail and
 * two countdowns carry over between frames and stand still while the bar is hidden.
 */
#include "views/HeroHealthBar.h"

#include "views/UILayer.h"
#include "views/UIManager.h"
#include "views/UiPlane.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"

#include <algorithm>

namespace game {

void HeroHealthBar::LateUpdate() {
    const std::optional<Reading> reading = source ? source() : std::nullopt;
    if (auto* group = GetComponent<engine::CanvasGroup>()) {
        group->SetAlpha(reading ? 1.0f : 0.0f);
    }
    if (!reading) {
        return;
    }
    Show(*reading);
    Place(reading->position);
}

void HeroHealthBar::Show(const Reading& reading) {
    const float dt = engine::Time::DeltaTime();
    // A full health of zero or less reads as an empty bar instead of dividing by it, and the clamp
    // keeps overheal or negative health inside the bar.
    const float now =
        reading.full > 0
            ? std::clamp(static_cast<float>(reading.remaining) / static_cast<float>(reading.full), 0.0f, 1.0f)
            : 0.0f;
    // A fall from 0.8 to 0.5 leaves the trail at 0.8 for half a second; it then runs down at 1.5 a
    // second and meets the fill 0.2 seconds later. Another strike during that time restarts the
    // hold and the flash.
    if (now < shown) {
        // A strike: the trail keeps what it took for a moment, and the bar flashes.
        trail = std::max(trail, shown);
        holdLeft = TrailHoldSeconds;
        flashLeft = FlashSeconds;
    } else if (holdLeft <= 0.0f) {
        trail = std::max(trail - TrailSpeed * dt, now);
    }
    holdLeft = std::max(holdLeft - dt, 0.0f);
    // Healing shows at once; the trail never runs behind the fill.
    trail = std::max(trail, now);
    shown = now;

    if (engine::UiImage* fill = _Fill.Get()) {
        fill->SetFillAmount(shown);
        // The limits are inclusive and the critical one is tested first: 50 of 100 is already low,
        // 25 of 100 critical.
        fill->SetColor(shown <= CriticalShare ? _CriticalColor
                       : shown <= LowShare    ? _LowColor
                                              : _HealthyColor);
    }
    if (engine::UiImage* trailImage = _Trail.Get()) {
        trailImage->SetFillAmount(trail);
    }
    if (engine::UiImage* flash = _Flash.Get()) {
        glm::vec4 color = _FlashColor;
        color.a *= flashLeft / FlashSeconds;
        flash->SetColor(color);
    }
    // Counted down after the colour is set, so the frame of the strike shows the flash at full
    // strength.
    flashLeft = std::max(flashLeft - dt, 0.0f);
}

void HeroHealthBar::Place(const glm::vec3& world) {
    engine::Camera* camera = ArenaCamera();
    auto* rect = GetComponent<engine::RectTransform>();
    if (camera == nullptr || rect == nullptr || rect->GetCanvas() == nullptr) {
        return;
    }
    const std::optional<glm::vec2> point =
        UiPlane::WorldToCanvas(*camera, *rect->GetCanvas(), world + glm::vec3(0.0f, _HeightOffset, 0.0f));
    // A point that cannot be projected leaves the bar where it last stood.
    if (point) {
        UiPlane::PlaceAt(*rect, *point);
    }
}

engine::Camera* HeroHealthBar::ArenaCamera() const {
    if (engine::Camera* camera = _Camera.Get()) {
        return camera;
    }
    return UIManager::Instance().GetCamera(UILayer::DEFAULT);
}

} // namespace game
