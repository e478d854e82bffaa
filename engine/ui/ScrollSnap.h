#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"

namespace engine {

/// A list of panels that scrolls by dragging and snaps to one panel: the children of `Content`, each
/// as large as the list's own rectangle, side by side (left to right, or top to bottom). A drag of more
/// than a tenth of a panel moves to the neighbour in its direction.
class ScrollSnap : public Cloneable<ScrollSnap>, public PointerHandler {
public:
    ScrollSnap() = default;
    /// A clone keeps the settings, not the listeners.
    ScrollSnap(const ScrollSnap& other)
        : Cloneable(other), PointerHandler(other), content(other.content), vertical(other.vertical),
          startingPanel(other.startingPanel), snapSeconds(other.snapSeconds) {}

    void SetContent(RectTransform* value) { content = value; }
    void SetVertical(bool value) { vertical = value; }
    int StartingPanel() const { return startingPanel; }
    void SetStartingPanel(int value) { startingPanel = value; }
    /// Seconds of the snap movement.
    void SetSnapSeconds(float value) { snapSeconds = value; }

    int CurrentPanel() const { return currentPanel; }
    int NumberOfPanels() const;
    /// Raised when the current panel changes.
    Event<>& OnPanelChanged() { return onPanelChanged; }

    /// Scrolls to panel `index` (clamped to the panels there are).
    void GoToPanel(int index);
    void NextPanel() { GoToPanel(currentPanel + 1); }
    void PreviousPanel() { GoToPanel(currentPanel - 1); }
    /// Sizes and places the panels again (after adding or removing some).
    void Refresh();

    std::uint16_t HandledPointerEvents() const override { return BeginDragBit | DragBit | EndDragBit; }
    void OnBeginDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnEndDrag(PointerEventData& data) override;

    void Awake() override;
    auto Refs() { return std::tie(content); }

private:
    float PanelSize() const;
    float Position() const;
    void SetPosition(float value);

    Ref<RectTransform> content;
    bool vertical = false;
    int startingPanel = 0;
    int currentPanel = 0;
    float snapSeconds = 0.25f;
    float dragStart = 0.0f;
    Event<> onPanelChanged;
};

} // namespace engine
