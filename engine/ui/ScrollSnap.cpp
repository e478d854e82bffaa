/*
 * Lays the children of the content out as equal panels and slides the content so that one of them
 * fills the list. Everything works on one scroll value, `Position`, which is 0 at the first panel
 * and falls by one panel size for each further one, on either axis. A drag kills the running
 * tween, moves the content directly and, on release, hands over to `GoToPanel`, which tweens to
 * the chosen panel.
 */
#include "engine/ui/ScrollSnap.h"

#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace engine {

void ScrollSnap::Awake() {
    currentPanel = startingPanel;
    Refresh();
}

int ScrollSnap::NumberOfPanels() const {
    return content ? content->GetTransform().ChildCount() : 0;
}

float ScrollSnap::PanelSize() const {
    const RectTransform* rect = GetComponent<RectTransform>();
    if (rect == nullptr) {
        return 0.0f;
    }
    const UiRect r = rect->Rect();
    return vertical ? r.size.y : r.size.x;
}

// Canvas y points up, so a vertical list scrolls forward by raising its content; the sign flip
// lets both axes share the same arithmetic. Panel 2 at size 300 is -600 either way, with the
// content at y = 600 when vertical.
float ScrollSnap::Position() const {
    const glm::vec2 p = content->AnchoredPosition();
    return vertical ? -p.y : p.x;
}

void ScrollSnap::SetPosition(float value) {
    glm::vec2 p = content->AnchoredPosition();
    (vertical ? p.y : p.x) = vertical ? -value : value;
    content->SetAnchoredPosition(p);
}

void ScrollSnap::Refresh() {
    const RectTransform* rect = GetComponent<RectTransform>();
    if (!content || rect == nullptr) {
        return;
    }
    const glm::vec2 size = rect->Rect().size;
    content->SetAnchors(glm::vec2(0.0f, 1.0f), glm::vec2(0.0f, 1.0f));
    content->SetPivot(glm::vec2(0.0f, 1.0f));
    content->SetSizeDelta(size);
    const auto& children = content->GetTransform().Children();
    for (std::size_t i = 0; i < children.size(); ++i) {
        if (auto* panel = children[i]->GetSceneObject().GetComponent<RectTransform>()) {
            panel->Place(glm::vec2(0.0f, 1.0f), size);
            // The offset goes by child index, so a child without a RectTransform still leaves an
            // empty slot.
            const float offset = static_cast<float>(i) * (vertical ? size.y : size.x);
            panel->SetAnchoredPosition(vertical ? glm::vec2(0.0f, -offset) : glm::vec2(offset, 0.0f));
        }
    }
    // The inner max keeps the clamp's range valid when there are no panels, giving index 0.
    currentPanel = std::clamp(currentPanel, 0, std::max(0, NumberOfPanels() - 1));
    SetPosition(-static_cast<float>(currentPanel) * PanelSize());
}

void ScrollSnap::GoToPanel(int index) {
    if (!content || NumberOfPanels() == 0) {
        return;
    }
    index = std::clamp(index, 0, NumberOfPanels() - 1);
    // Two tweens on the content would both write its position, so the old one goes first.
    Tweens::Kill(content->GetTransform());
    const float target = -static_cast<float>(index) * PanelSize();
    if (snapSeconds <= 0.0f) {
        SetPosition(target);
    } else {
        // The tween may outlive this component, so its callbacks hold a `Ref` and test it before
        // each use.
        Ref<ScrollSnap> self(*this);
        Tweens::To([self] { return self ? self->Position() : 0.0f; },
                   [self](float v) {
                       if (self) {
                           self->SetPosition(v);
                       }
                   },
                   target, snapSeconds)
            .SetEase(Ease::OutCubic)
            .SetTarget(content->GetTransform());
    }
    // The index changes and listeners run as the movement starts, not when it ends; snapping back
    // to the same panel raises nothing.
    if (index != currentPanel) {
        currentPanel = index;
        onPanelChanged.Invoke();
    }
}

void ScrollSnap::OnBeginDrag(PointerEventData&) {
    if (content) {
        Tweens::Kill(content->GetTransform());
        dragStart = Position();
    }
}

void ScrollSnap::OnDrag(PointerEventData& data) {
    const RectTransform* rect = GetComponent<RectTransform>();
    if (!content || rect == nullptr || rect->GetCanvas() == nullptr) {
        return;
    }
    // Pointer movement is in screen pixels, the content's position in canvas units.
    const glm::vec2 delta = data.delta / rect->GetCanvas()->ScaleFactor();
    SetPosition(Position() + (vertical ? -delta.y : delta.x));
}

void ScrollSnap::OnEndDrag(PointerEventData&) {
    if (!content) {
        return;
    }
    const float size = PanelSize();
    if (size <= 0.0f) {
        return;
    }
    // With panels of 300 the threshold is 30: a move of -40 goes to the next panel, -20 returns to
    // the current one. However long the drag, it advances by one panel at most, and `GoToPanel`
    // clamps at the ends.
    const float moved = Position() - dragStart;
    int target = currentPanel;
    if (std::abs(moved) > size * 0.1f) {
        target = moved < 0.0f ? currentPanel + 1 : currentPanel - 1;
    }
    GoToPanel(target);
}

} // namespace engine
