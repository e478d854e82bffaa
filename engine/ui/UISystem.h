#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Subsystem.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/FontLibrary.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiAtlas.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class Canvas;
class Graphic;
class RectTransform;
class Selectable;
class SceneObject;
struct UiDrawContext;

/// The UI host: the canvases, their layout, pointer events from touches and the mouse, focus
/// navigation with the keys and the gamepad (`FocusNavigator`), and the frame's draw list for the backend.
/// Pointer events are sent while input is polled, against a fresh layout. The draw list is built by
/// whoever draws it (`UiRenderer`, after the 3D scene), or in the UI phase when asked.
class UISystem : public Subsystem {
public:
    UISystem();
    ~UISystem() override;

    /// The current host's UI, added on first use.
    static UISystem& Current();
    /// The current host's UI, or null.
    static UISystem* TryCurrent();

    void Register(Canvas& canvas);
    void Unregister(Canvas& canvas);

    void PollInput() override;
    void RenderUI() override;

    /// Lays out every active canvas for the current screen.
    void UpdateLayout();
    /// Lays out and builds the draw list of every canvas, in drawing order.
    const DrawList& BuildDrawList();
    const DrawList& LastDrawList() const { return drawList; }

    /// The topmost object at a screen point whose graphic takes hits and is not behind a group that
    /// lets hits pass, or null. Uses the last layout.
    SceneObject* Raycast(const glm::vec2& screenPoint) const;

    /// Sends one pointer's state for this frame (screen pixels): down, held or up. Touches and the
    /// mouse come through here from `PollInput`; tests may call it directly.
    void FeedPointer(int pointerId, const glm::vec2& position, bool down);

    /// Where a pressed pointer is now (screen pixels); false when it is not down.
    bool PointerPosition(int pointerId, glm::vec2& out) const;

    /// The focused control for keyboard and gamepad navigation, or null; it is drawn with a frame.
    Selectable* Focused() const;
    void SetFocused(Selectable* selectable);

    UiAtlas& Atlas() { return *atlas; }
    FontLibrary& Fonts() { return *fonts; }
    /// Builds the draw list in the render phase even with nothing to draw it (benchmarks, tests).
    void SetAlwaysBuildDrawList(bool value) { alwaysBuild = value; }

    /// Pixels a press must move before it becomes a drag.
    static constexpr float DragThreshold = 10.0f;

    /// Sends one event to the handlers of the nearest object from `target` up that takes it; returns that
    /// object or null.
    static SceneObject* Execute(SceneObject* target, PointerEventBits event, PointerEventData& data);
    /// The nearest object from `target` up with an enabled handler that takes `event`.
    static SceneObject* FindHandler(SceneObject* target, PointerEventBits event);

private:
    struct PointerState {
        int id = 0;
        bool down = false;
        bool seen = false;
        PointerEventData data;
    };
    struct HitTarget {
        RectTransform* rect;
        Graphic* graphic;
    };
    struct CanvasEntry {
        Ref<Canvas> canvas;
        std::uint64_t order;
    };

    void SortCanvases();
    void LayoutCanvas(Canvas& canvas, UiDrawContext* context);
    void LayoutNode(RectTransform& rect, const glm::mat3& parentToCanvas, const UiRect& parentRect,
                    float alpha, bool interactable, bool blocks, Canvas& canvas, UiDrawContext* context,
                    bool root);
    /// Finds the object's canvas group, graphics and canvas again if its components changed.
    static void RefreshComponents(RectTransform& rect);
    /// The child's rect transform to lay out, or null (inactive, none, or a canvas of its own).
    static RectTransform* ChildRect(Transform& child);
    PointerState& Pointer(int id);
    void UpdateHover(PointerState& state, SceneObject* hit);

    std::vector<CanvasEntry> canvases;
    std::uint64_t nextOrder = 0;
    std::vector<HitTarget> hitTargets;
    std::vector<PointerState> pointers;
    std::vector<Graphic*> scratchGraphics;
    std::unique_ptr<UiAtlas> atlas;
    std::unique_ptr<FontLibrary> fonts;
    DrawList drawList;
    bool alwaysBuild = false;
    FocusNavigator navigator;
};

} // namespace engine
