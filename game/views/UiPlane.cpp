/*
 * Converts between a rect's anchored position, canvas points and world points. CanvasPoint and
 * PlaceAt are inverses of each other and share one convention: without a parent rect, the anchored
 * position itself counts as the canvas point.
 */
#include "views/UiPlane.h"

#include "engine/core/Application.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

#include <glm/mat3x3.hpp>
#include <glm/mat4x4.hpp>
#include <glm/matrix.hpp>

namespace game {

namespace {

const engine::RectTransform* ParentRect(const engine::RectTransform& rect) {
    const engine::SceneObject* parent = rect.GetSceneObject().Parent();
    return parent != nullptr ? parent->GetComponent<engine::RectTransform>() : nullptr;
}

} // namespace

glm::vec2 UiPlane::CanvasPoint(const engine::RectTransform& rect) {
    const engine::RectTransform* parent = ParentRect(rect);
    if (parent == nullptr) {
        return rect.AnchoredPosition();
    }
    // The third component of 1 lets the 3x3 matrix apply its translation as well.
    return glm::vec2(parent->ToCanvas() * glm::vec3(rect.PivotIn(parent->Rect()), 1.0f));
}

void UiPlane::PlaceAt(engine::RectTransform& rect, const glm::vec2& canvasPoint) {
    const engine::RectTransform* parent = ParentRect(rect);
    if (parent == nullptr) {
        rect.SetAnchoredPosition(canvasPoint);
        return;
    }
    const glm::vec2 inParent = glm::vec2(glm::inverse(parent->ToCanvas()) * glm::vec3(canvasPoint, 1.0f));
    // Shifts by the distance the pivot still has to go: anchored at (10, 0) with the pivot at
    // (110, 50) and a target of (150, 70), the result is (50, 20).
    rect.SetAnchoredPosition(rect.AnchoredPosition() + inParent - rect.PivotIn(parent->Rect()));
}

std::optional<glm::vec2> UiPlane::WorldToCanvas(const engine::Camera& camera, const engine::Canvas& canvas,
                                                const glm::vec3& world) {
    const glm::vec4 clip =
        camera.ProjectionMatrix(camera.Aspect()) * camera.ViewMatrix() * glm::vec4(world, 1.0f);
    // A w of zero or less has no valid projection, so callers must handle the empty result.
    if (clip.w <= 0.0f) {
        return std::nullopt;
    }
    const glm::vec2 ndc = glm::vec2(clip) / clip.w;
    const glm::vec2 screen =
        (ndc * 0.5f + 0.5f) * glm::vec2(engine::Screen::Width(), engine::Screen::Height());
    return canvas.ScreenToCanvas(screen);
}

} // namespace game
