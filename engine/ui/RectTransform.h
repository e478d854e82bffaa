#pragma once

#include "engine/core/Component.h"

#include <cstdint>
#include <vector>

#include <glm/mat3x3.hpp>
#include <glm/vec2.hpp>

namespace engine {

class Canvas;
class CanvasGroup;
class Graphic;

/// An axis-aligned rectangle: its bottom-left corner and its size.
struct UiRect {
    glm::vec2 min{0.0f};
    glm::vec2 size{0.0f};

    glm::vec2 Max() const { return min + size; }
    glm::vec2 Center() const { return min + size * 0.5f; }
    bool Contains(const glm::vec2& p) const {
        return p.x >= min.x && p.y >= min.y && p.x <= min.x + size.x && p.y <= min.y + size.y;
    }
};

/// Placement of a UI element inside its parent's rectangle, in canvas units (y up).
/// The anchors mark a point or a box in the parent (0 to 1 of its size); the element's pivot sits at the
/// anchor point plus the anchored position, which is the transform's local x and y, and its size is the
/// anchor box plus `SizeDelta`. The transform's z rotation and x/y scale turn and scale it about its pivot.
class RectTransform : public Cloneable<RectTransform> {
public:
    const glm::vec2& AnchorMin() const { return anchorMin; }
    const glm::vec2& AnchorMax() const { return anchorMax; }
    void SetAnchorMin(const glm::vec2& value) { anchorMin = value; }
    void SetAnchorMax(const glm::vec2& value) { anchorMax = value; }
    /// Both anchors at once.
    void SetAnchors(const glm::vec2& min, const glm::vec2& max) {
        anchorMin = min;
        anchorMax = max;
    }
    const glm::vec2& Pivot() const { return pivot; }
    void SetPivot(const glm::vec2& value) { pivot = value; }
    const glm::vec2& SizeDelta() const { return sizeDelta; }
    void SetSizeDelta(const glm::vec2& value) { sizeDelta = value; }

    /// The pivot's offset from the anchor point (the transform's local x and y).
    glm::vec2 AnchoredPosition() const;
    void SetAnchoredPosition(const glm::vec2& value);
    /// Bottom-left corner relative to the bottom-left anchor.
    glm::vec2 OffsetMin() const;
    void SetOffsetMin(const glm::vec2& value);
    /// Top-right corner relative to the top-right anchor.
    glm::vec2 OffsetMax() const;
    void SetOffsetMax(const glm::vec2& value);

    /// Stretches the element over its parent with the given margins (left/bottom, right/top).
    void Stretch(const glm::vec2& marginMin = glm::vec2(0.0f), const glm::vec2& marginMax = glm::vec2(0.0f));
    /// Anchors the element at one point of its parent with its pivot there, `size` big, at `position`.
    void Place(const glm::vec2& anchor, const glm::vec2& size, const glm::vec2& position = glm::vec2(0.0f));

    /// The element's rectangle in its own space (the pivot at the origin), from its parents' sizes now.
    UiRect Rect() const;
    /// The rectangle for a parent rectangle `parentRect`.
    UiRect RectIn(const UiRect& parentRect) const;
    /// Where the pivot sits in the parent's space for a parent rectangle.
    glm::vec2 PivotIn(const UiRect& parentRect) const;
    /// Own space to parent space: the pivot's place, the z rotation and the x/y scale.
    glm::mat3 LocalMatrix(const UiRect& parentRect) const;

    // Results of the last layout pass of its canvas.

    /// Own space to canvas space.
    const glm::mat3& ToCanvas() const { return toCanvas; }
    /// The rectangle of the last layout, in own space.
    const UiRect& LaidOutRect() const { return laidOutRect; }
    /// The four corners in canvas space (bottom left, bottom right, top right, top left).
    void CanvasCorners(glm::vec2 (&out)[4]) const;
    /// Whether a canvas point falls inside the laid-out rectangle.
    bool ContainsCanvasPoint(const glm::vec2& point) const;
    /// Product of the canvas groups' alphas over it.
    float GroupAlpha() const { return groupAlpha; }
    /// Whether every canvas group over it is interactable.
    bool GroupInteractable() const { return groupInteractable; }
    /// Whether every canvas group over it blocks pointer hits.
    bool GroupBlocksRaycasts() const { return groupBlocksRaycasts; }
    /// The canvas it was last laid out under, or null.
    Canvas* GetCanvas() const { return canvas; }

private:
    friend class UISystem;

    glm::vec2 anchorMin{0.5f};
    glm::vec2 anchorMax{0.5f};
    glm::vec2 pivot{0.5f};
    glm::vec2 sizeDelta{100.0f};

    glm::mat3 toCanvas{1.0f};
    UiRect laidOutRect;
    float groupAlpha = 1.0f;
    bool groupInteractable = true;
    bool groupBlocksRaycasts = true;
    Canvas* canvas = nullptr;

    /// What the layout needs of the object's other components, found again whenever the object's
    /// component list changes (its length or any of its entries).
    struct ComponentCache {
        std::size_t count = static_cast<std::size_t>(-1);
        std::uintptr_t signature = 0;
        CanvasGroup* group = nullptr;
        std::vector<Graphic*> graphics;
        bool isCanvas = false;
    };
    ComponentCache components;
};

} // namespace engine
