#pragma once

#include "engine/core/Component.h"

#include <glm/vec2.hpp>

namespace engine {

/// The root of a UI tree, drawn over the 3D scene. Canvases draw in ascending `SortingOrder` (higher
/// ones above) and take pointer hits from the top down. The canvas scales its reference resolution
/// (1080 x 1920 portrait) to fit inside the screen, so the whole reference area shows at any aspect and
/// the canvas grows in the other direction; children anchored to its edges follow the screen's edges.
/// The object should carry a `RectTransform`; the canvas sets it to cover the screen.
class Canvas : public Cloneable<Canvas> {
public:
    int SortingOrder() const { return sortingOrder; }
    void SetSortingOrder(int value) { sortingOrder = value; }
    const glm::vec2& ReferenceResolution() const { return referenceResolution; }
    void SetReferenceResolution(const glm::vec2& value) { referenceResolution = value; }

    /// Screen pixels per canvas unit for the current screen.
    float ScaleFactor() const;
    /// The canvas size in canvas units for the current screen.
    glm::vec2 Size() const;
    /// Screen pixels (origin bottom left) to canvas units, and back.
    glm::vec2 ScreenToCanvas(const glm::vec2& screen) const { return screen / ScaleFactor(); }
    glm::vec2 CanvasToScreen(const glm::vec2& point) const { return point * ScaleFactor(); }

    void OnEnable() override;
    void OnDisable() override;

private:
    int sortingOrder = 0;
    glm::vec2 referenceResolution{1080.0f, 1920.0f};
};

} // namespace engine
