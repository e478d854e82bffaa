/*
 * Turns anchors, pivot, size delta and the transform's local position into rectangles and
 * matrices. `RectIn`, `PivotIn` and `LocalMatrix` work from a parent rectangle the caller passes
 * in, while `Rect` finds that rectangle itself by walking up the parents. `CanvasCorners` and
 * `ContainsCanvasPoint` instead read the stored results of the last layout, so a setter called
 * since then does not show in them.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/PortableMath.h"
#include "engine/ui/Canvas.h"

#include <glm/mat3x3.hpp>

namespace engine {

glm::vec2 RectTransform::AnchoredPosition() const {
    const glm::vec3& p = GetTransform().LocalPosition();
    return {p.x, p.y};
}

// Keeps the local z, since only x and y carry the anchored position.
void RectTransform::SetAnchoredPosition(const glm::vec2& value) {
    const glm::vec3& p = GetTransform().LocalPosition();
    GetTransform().SetLocalPosition(glm::vec3(value, p.z));
}

glm::vec2 RectTransform::OffsetMin() const {
    return AnchoredPosition() - sizeDelta * pivot;
}

glm::vec2 RectTransform::OffsetMax() const {
    return AnchoredPosition() + sizeDelta * (glm::vec2(1.0f) - pivot);
}

// Moves the bottom-left corner and leaves the top-right one in place. With size delta 100, pivot
// 0.5 and position 0 the offsets are -50 and 50; setting the minimum to -30 gives offset 20, size
// delta 80 and position 10, so the maximum is still 10 + 40 = 50.
void RectTransform::SetOffsetMin(const glm::vec2& value) {
    const glm::vec2 offset = value - OffsetMin();
    sizeDelta -= offset;
    SetAnchoredPosition(AnchoredPosition() + offset * (glm::vec2(1.0f) - pivot));
}

void RectTransform::SetOffsetMax(const glm::vec2& value) {
    const glm::vec2 offset = value - OffsetMax();
    sizeDelta += offset;
    SetAnchoredPosition(AnchoredPosition() + offset * pivot);
}

// The pivot is kept, so the position has to make up for it: margins 10 and 30 with pivot 0.5 give
// size delta -40 and position -10, hence offsets 10 and -30.
void RectTransform::Stretch(const glm::vec2& marginMin, const glm::vec2& marginMax) {
    anchorMin = glm::vec2(0.0f);
    anchorMax = glm::vec2(1.0f);
    sizeDelta = -(marginMin + marginMax);
    SetAnchoredPosition(marginMin - (marginMin + marginMax) * pivot);
}

void RectTransform::Place(const glm::vec2& anchor, const glm::vec2& size, const glm::vec2& position) {
    anchorMin = anchor;
    anchorMax = anchor;
    pivot = anchor;
    sizeDelta = size;
    SetAnchoredPosition(position);
}

UiRect RectTransform::RectIn(const UiRect& parentRect) const {
    const glm::vec2 size = parentRect.size * (anchorMax - anchorMin) + sizeDelta;
    return {-size * pivot, size};
}

glm::vec2 RectTransform::PivotIn(const UiRect& parentRect) const {
    const glm::vec2 lo = parentRect.min + parentRect.size * anchorMin;
    const glm::vec2 hi = parentRect.min + parentRect.size * anchorMax;
    return lo + (hi - lo) * pivot + AnchoredPosition();
}

glm::mat3 RectTransform::LocalMatrix(const UiRect& parentRect) const {
    const Transform& t = GetTransform();
    const glm::vec2 at = PivotIn(parentRect);
    // The angle is read from where the rotation takes the x axis, which reduces a 3D rotation to
    // its turn in the canvas plane.
    const glm::vec3 right = t.LocalRotation() * glm::vec3(1.0f, 0.0f, 0.0f);
    const float angle = portable::Atan2(right.y, right.x);
    const float c = portable::Cos(angle);
    const float s = portable::Sin(angle);
    const glm::vec3& scale = t.LocalScale();
    // Column-major: columns are the images of x, y and the translation.
    return glm::mat3(glm::vec3(c * scale.x, s * scale.x, 0.0f), glm::vec3(-s * scale.y, c * scale.y, 0.0f),
                     glm::vec3(at, 1.0f));
}

UiRect RectTransform::Rect() const {
    // An element with a canvas ends the recursion: its size comes from the canvas and its own
    // anchors and size delta are ignored.
    if (const Canvas* own = GetComponent<Canvas>()) {
        return {glm::vec2(0.0f), own->Size()};
    }
    const SceneObject* parent = GetSceneObject().Parent();
    const RectTransform* parentRect = parent != nullptr ? parent->GetComponent<RectTransform>() : nullptr;
    if (parentRect == nullptr) {
        // Without a parent rectangle the anchor box is empty, so the size is just `sizeDelta`.
        return RectIn({glm::vec2(0.0f), glm::vec2(0.0f)});
    }
    return RectIn(parentRect->Rect());
}

void RectTransform::CanvasCorners(glm::vec2 (&out)[4]) const {
    const glm::vec2 lo = laidOutRect.min;
    const glm::vec2 hi = laidOutRect.Max();
    const glm::vec2 local[4] = {lo, {hi.x, lo.y}, hi, {lo.x, hi.y}};
    for (int i = 0; i < 4; ++i) {
        out[i] = glm::vec2(toCanvas * glm::vec3(local[i], 1.0f));
    }
}

bool RectTransform::ContainsCanvasPoint(const glm::vec2& point) const {
    // Testing in own space keeps the check exact for turned or scaled elements.
    const glm::vec3 local = glm::inverse(toCanvas) * glm::vec3(point, 1.0f);
    return laidOutRect.Contains(glm::vec2(local));
}

} // namespace engine
