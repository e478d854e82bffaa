/*
 * Lays out the registered canvases, sends pointer events to the objects under each pointer, and
 * builds the draw list. Input polling and drawing both walk the same tree through LayoutCanvas and
 * LayoutNode; a draw context makes the walk emit geometry as well. Each walk refills the hit
 * targets in drawing order, and Raycast reads them backwards to find the topmost one. The targets
 * are raw pointers, so a layout must come before hit testing whenever objects may have gone.
 * Pointer events climb from the object hit to the nearest ancestor that handles them, and each
 * pointer keeps its press and drag state between frames.
 */
#include "engine/ui/UISystem.h"

#include "engine/core/Application.h"
#include "engine/core/Host.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

#include <algorithm>

namespace engine {

UISystem::UISystem() : atlas(std::make_unique<UiAtlas>()), fonts(std::make_unique<FontLibrary>()) {
    hitTargets.reserve(256);
    pointers.reserve(8);
}

UISystem::~UISystem() = default;

UISystem& UISystem::Current() {
    Host& host = Host::Current();
    if (UISystem* existing = host.GetSubsystem<UISystem>()) {
        return *existing;
    }
    return host.AddSubsystem<UISystem>();
}

// Unlike Current, this never adds the subsystem, and it also copes with there being no host.
UISystem* UISystem::TryCurrent() {
    Host* host = Host::TryCurrent();
    return host != nullptr ? host->GetSubsystem<UISystem>() : nullptr;
}

// Registering twice changes nothing. The growing order number breaks ties between canvases of
// equal sorting order, so a canvas that is removed and added again goes on top of its equals.
void UISystem::Register(Canvas& canvas) {
    for (const CanvasEntry& entry : canvases) {
        if (entry.canvas.Get() == &canvas) {
            return;
        }
    }
    canvases.push_back({Ref<Canvas>(canvas), nextOrder++});
}

// Entries whose canvas is already gone are swept out along the way.
void UISystem::Unregister(Canvas& canvas) {
    std::erase_if(canvases, [&](const CanvasEntry& e) { return e.canvas.Get() == &canvas || !e.canvas; });
}

// Dead entries go first because the comparisons below, and the callers' loops afterwards,
// dereference each canvas unchecked.
void UISystem::SortCanvases() {
    std::erase_if(canvases, [](const CanvasEntry& e) { return !e.canvas; });
    // Insertion sort: the list is short and nearly always sorted already, and it allocates nothing.
    for (std::size_t i = 1; i < canvases.size(); ++i) {
        for (std::size_t j = i; j > 0; --j) {
            const CanvasEntry& a = canvases[j - 1];
            const CanvasEntry& b = canvases[j];
            // Lower sorting orders come first and so are drawn underneath; equal ones keep their
            // registration order.
            const bool swap = a.canvas->SortingOrder() > b.canvas->SortingOrder() ||
                              (a.canvas->SortingOrder() == b.canvas->SortingOrder() && a.order > b.order);
            if (!swap) {
                break;
            }
            std::swap(canvases[j - 1], canvases[j]);
        }
    }
}

// The signature mixes the component addresses in list order, so adding, removing or reordering
// components triggers a rebuild, and other frames skip the dynamic casts. Enabled flags are not
// part of it, which is why LayoutNode tests them on each walk.
void UISystem::RefreshComponents(RectTransform& rect) {
    const auto& list = rect.GetSceneObject().Components();
    std::uintptr_t signature = 0;
    for (const auto& component : list) {
        signature = signature * 31u + reinterpret_cast<std::uintptr_t>(component.get());
    }
    RectTransform::ComponentCache& cache = rect.components;
    if (cache.count == list.size() && cache.signature == signature) {
        return;
    }
    cache.count = list.size();
    cache.signature = signature;
    cache.group = nullptr;
    cache.graphics.clear();
    cache.isCanvas = false;
    for (const auto& component : list) {
        Component* c = component.get();
        if (auto* group = dynamic_cast<CanvasGroup*>(c)) {
            // The first group on the object wins; further ones are ignored.
            cache.group = cache.group != nullptr ? cache.group : group;
        } else if (auto* graphic = dynamic_cast<Graphic*>(c)) {
            cache.graphics.push_back(graphic);
        } else if (dynamic_cast<Canvas*>(c) != nullptr) {
            cache.isCanvas = true;
        }
    }
}

// Testing the object's own active flag is enough, because the walk gets here only through active
// parents. A child without a rect transform cuts off everything below it.
RectTransform* UISystem::ChildRect(Transform& child) {
    SceneObject& object = child.GetSceneObject();
    if (!object.ActiveSelf()) {
        return nullptr;
    }
    // The rect transform is nearly always the first component: try that before searching.
    const auto& list = object.Components();
    RectTransform* rect = nullptr;
    if (!list.empty()) {
        rect = dynamic_cast<RectTransform*>(list.front().get());
    }
    if (rect == nullptr) {
        rect = object.GetComponent<RectTransform>();
    }
    if (rect == nullptr) {
        return nullptr;
    }
    // The canvas flag read next may be stale until the cache is refreshed.
    RefreshComponents(*rect);
    // A canvas under another is a root of its own.
    return rect->components.isCanvas ? nullptr : rect;
}

// Places one node from its parent's result, passes the outcome to its children, and records
// graphics in drawing order: a parent before its children, earlier siblings before later ones. A
// null context means layout and hit targets without drawing.
void UISystem::LayoutNode(RectTransform& rect, const glm::mat3& parentToCanvas, const UiRect& parentRect,
                          float alpha, bool interactable, bool blocks, Canvas& canvas, UiDrawContext* context,
                          bool root) {
    SceneObject& object = rect.GetSceneObject();
    if (root) {
        // The canvas itself always covers the screen, whatever its transform says.
        rect.laidOutRect = parentRect;
        rect.toCanvas = glm::mat3(1.0f);
    } else {
        rect.laidOutRect = rect.RectIn(parentRect);
        rect.toCanvas = parentToCanvas * rect.LocalMatrix(parentRect);
    }
    RefreshComponents(rect);
    const RectTransform::ComponentCache& cache = rect.components;
    if (CanvasGroup* group = cache.group; group != nullptr && group->Enabled()) {
        // Group settings accumulate downwards: two nested groups of alpha 0.5 give 0.25, and once
        // a group turns interaction or raycasts off, no descendant can turn them back on.
        alpha *= group->Alpha();
        interactable = interactable && group->Interactable();
        blocks = blocks && group->BlocksRaycasts();
    }
    rect.groupAlpha = alpha;
    rect.groupInteractable = interactable;
    rect.groupBlocksRaycasts = blocks;
    rect.canvas = &canvas;
    for (Graphic* graphic : cache.graphics) {
        if (!graphic->IsActiveAndEnabled()) {
            continue;
        }
        if (context != nullptr) {
            graphic->Populate(*context, rect);
        }
        // A graphic in a group that does not block raycasts is still drawn but takes no hits.
        if (graphic->RaycastTarget() && blocks) {
            hitTargets.push_back({&rect, graphic});
        }
    }
    for (Transform* child : object.GetTransform().Children()) {
        if (RectTransform* childRect = ChildRect(*child)) {
            LayoutNode(*childRect, rect.toCanvas, rect.laidOutRect, alpha, interactable, blocks, canvas,
                       context, false);
        }
    }
    // Called after the children, so a frame lies over the node's whole subtree, though later
    // siblings may still cover it.
    if (context != nullptr) {
        navigator.DrawFrame(*context, rect);
    }
}

// With a rect transform, the canvas object is itself the root node, and its own group and graphics
// count. Without one, its children are laid out directly against the screen rectangle and
// components on the canvas object are skipped.
void UISystem::LayoutCanvas(Canvas& canvas, UiDrawContext* context) {
    SceneObject& object = canvas.GetSceneObject();
    if (!object.ActiveInHierarchy()) {
        return;
    }
    const UiRect canvasRect{glm::vec2(0.0f), canvas.Size()};
    if (auto* rect = object.GetComponent<RectTransform>()) {
        LayoutNode(*rect, glm::mat3(1.0f), canvasRect, 1.0f, true, true, canvas, context, true);
        return;
    }
    for (Transform* child : object.GetTransform().Children()) {
        if (RectTransform* childRect = ChildRect(*child)) {
            LayoutNode(*childRect, glm::mat3(1.0f), canvasRect, 1.0f, true, true, canvas, context, false);
        }
    }
}

// No draw context is passed, so graphics are not populated here; rectangles, group state and hit
// targets are still brought up to date.
void UISystem::UpdateLayout() {
    SortCanvases();
    hitTargets.clear();
    for (const CanvasEntry& entry : canvases) {
        LayoutCanvas(*entry.canvas, nullptr);
    }
}

// Refills the hit targets as well, so later raycasts see the layout that was drawn. The returned
// list is a member, and the next build overwrites it.
const DrawList& UISystem::BuildDrawList() {
    SortCanvases();
    hitTargets.clear();
    drawList.Clear();
    for (const CanvasEntry& entry : canvases) {
        // Each canvas has its own scale factor, so the context is made anew for each.
        UiDrawContext context{drawList, *atlas, *fonts, entry.canvas->ScaleFactor()};
        LayoutCanvas(*entry.canvas, &context);
    }
    return drawList;
}

void UISystem::RenderUI() {
    if (alwaysBuild) {
        BuildDrawList();
    }
}

// Targets are stored bottom to top, so the first match from the end is the topmost. The point is
// converted for each target because canvases can differ in scale.
SceneObject* UISystem::Raycast(const glm::vec2& screenPoint) const {
    for (auto it = hitTargets.rbegin(); it != hitTargets.rend(); ++it) {
        const RectTransform& rect = *it->rect;
        const Canvas* canvas = rect.GetCanvas();
        if (canvas != nullptr && rect.ContainsCanvasPoint(canvas->ScreenToCanvas(screenPoint))) {
            return &rect.GetSceneObject();
        }
    }
    return nullptr;
}

// A null target gives null, so callers can pass a missed raycast straight in.
SceneObject* UISystem::FindHandler(SceneObject* target, PointerEventBits event) {
    for (SceneObject* o = target; o != nullptr; o = o->Parent()) {
        for (const auto& component : o->Components()) {
            auto* handler = dynamic_cast<PointerHandler*>(component.get());
            if (handler != nullptr && component->IsActiveAndEnabled() &&
                (handler->HandledPointerEvents() & event) != 0) {
                return o;
            }
        }
    }
    return nullptr;
}

// Matching components on the receiving object all get the event, but it does not climb further
// once an object has taken it.
SceneObject* UISystem::Execute(SceneObject* target, PointerEventBits event, PointerEventData& data) {
    SceneObject* receiver = FindHandler(target, event);
    if (receiver == nullptr) {
        return nullptr;
    }
    // Handlers may add components; walk by index over what is there now.
    const std::size_t count = receiver->Components().size();
    for (std::size_t i = 0; i < count && i < receiver->Components().size(); ++i) {
        Component* component = receiver->Components()[i].get();
        auto* handler = dynamic_cast<PointerHandler*>(component);
        // Tested again for each component, since an earlier handler may have disabled this one.
        if (handler == nullptr || !component->IsActiveAndEnabled() ||
            (handler->HandledPointerEvents() & event) == 0) {
            continue;
        }
        switch (event) {
        case PointerEnterBit:
            handler->OnPointerEnter(data);
            break;
        case PointerExitBit:
            handler->OnPointerExit(data);
            break;
        case PointerDownBit:
            handler->OnPointerDown(data);
            break;
        case PointerUpBit:
            handler->OnPointerUp(data);
            break;
        case PointerClickBit:
            handler->OnPointerClick(data);
            break;
        case BeginDragBit:
            handler->OnBeginDrag(data);
            break;
        case DragBit:
            handler->OnDrag(data);
            break;
        case EndDragBit:
            handler->OnEndDrag(data);
            break;
        case DropBit:
            handler->OnDrop(data);
            break;
        }
    }
    return receiver;
}

// States stay in the list after release, so a returning id finds its old one. Adding a state can
// move the others, so a reference is good only until a new id appears.
UISystem::PointerState& UISystem::Pointer(int id) {
    for (PointerState& state : pointers) {
        if (state.id == id) {
            return state;
        }
    }
    PointerState& state = pointers.emplace_back();
    state.id = id;
    state.data.pointerId = id;
    return state;
}

void UISystem::UpdateHover(PointerState& state, SceneObject* hit) {
    PointerEventData& data = state.data;
    SceneObject* old = data.pointerEnter.Get();
    if (old == hit) {
        return;
    }
    SceneObject* exitTarget = FindHandler(old, PointerExitBit);
    SceneObject* enterTarget = FindHandler(hit, PointerEnterBit);
    // Stored before the events go out, so handlers already see the new object.
    data.pointerEnter = hit;
    // Moving between two children of one button resolves to the same handler on both sides, and
    // the button gets neither exit nor enter.
    if (exitTarget != enterTarget) {
        Execute(exitTarget, PointerExitBit, data);
        Execute(enterTarget, PointerEnterBit, data);
    }
}

// Compares the new down flag with the stored one to tell press, hold and release apart; a pointer
// that stays up just updates hover. It tests against the last layout, so direct callers must have
// one in place.
void UISystem::FeedPointer(int pointerId, const glm::vec2& position, bool down) {
    PointerState& state = Pointer(pointerId);
    PointerEventData& data = state.data;
    state.seen = true;
    data.delta = state.down || down ? position - data.position : glm::vec2(0.0f);
    data.position = position;
    SceneObject* hit = Raycast(position);
    data.hovered = hit;
    UpdateHover(state, hit);

    if (down && !state.down) {
        data.button = 0;
        data.pressPosition = position;
        data.delta = glm::vec2(0.0f);
        data.dragging = false;
        data.eligibleForClick = true;
        data.pressSeconds = 0.0f;
        SceneObject* press = Execute(hit, PointerDownBit, data);
        // When nothing takes the press itself, the click handler is remembered instead, so a
        // control that handles clicks alone still works.
        if (press == nullptr) {
            press = FindHandler(hit, PointerClickBit);
        }
        data.pointerPress = press;
        // Drag is looked up separately and may land on another ancestor, such as a scrolling area
        // around a button.
        data.pointerDrag = FindHandler(hit, DragBit);
        // The keys carry on from the control the pointer chose.
        if (Selectable* pressed = press != nullptr ? press->GetComponent<Selectable>() : nullptr;
            pressed != nullptr && pressed->IsInteractable() && pressed->Navigable()) {
            navigator.SetFocused(pressed);
        }
    } else if (down && state.down) {
        // Unscaled time keeps the press timer independent of the game's time scale.
        data.pressSeconds += Time::UnscaledDeltaTime();
        SceneObject* drag = data.pointerDrag.Get();
        // The distance is measured from the press point: a move of (6, 8) is exactly 10 pixels and
        // starts a drag. Without a drag handler the press never becomes a drag and can still
        // click.
        if (drag != nullptr && !data.dragging &&
            glm::length(position - data.pressPosition) >= DragThreshold) {
            data.dragging = true;
            data.eligibleForClick = false;
            SceneObject* press = data.pointerPress.Get();
            // When another object takes over the drag, the pressed control gets its release now
            // and is forgotten, so letting go later sends it nothing more.
            if (press != nullptr && press != drag) {
                Execute(press, PointerUpBit, data);
                data.pointerPress.Reset();
            }
            Execute(drag, BeginDragBit, data);
        }
        // Also runs in the frame the drag begins, so the movement that crossed the threshold is
        // not lost.
        if (drag != nullptr && data.dragging && data.delta != glm::vec2(0.0f)) {
            Execute(drag, DragBit, data);
        }
    } else if (!down && state.down) {
        SceneObject* press = data.pointerPress.Get();
        if (press != nullptr) {
            Execute(press, PointerUpBit, data);
            // A click needs the release to resolve to the same handler as the press: sliding off a
            // button cancels it, while sliding off and back still clicks.
            if (data.eligibleForClick && FindHandler(hit, PointerClickBit) == press) {
                Execute(press, PointerClickBit, data);
            }
        }
        if (data.dragging) {
            // The drop comes before the end of the drag, and the references are cleared after
            // both, so the drop handler can still read what was dragged.
            Execute(hit, DropBit, data);
            Execute(data.pointerDrag.Get(), EndDragBit, data);
        }
        data.pointerPress.Reset();
        data.pointerDrag.Reset();
        data.dragging = false;
        data.eligibleForClick = false;
    }
    // Updated last, so while the press handlers run PointerPosition still reports this pointer as
    // up, and during release handlers as down.
    state.down = down;
}

// Leaves the output untouched when it returns false.
bool UISystem::PointerPosition(int pointerId, glm::vec2& out) const {
    for (const PointerState& state : pointers) {
        if (state.id == pointerId && state.down) {
            out = state.data.position;
            return true;
        }
    }
    return false;
}

void UISystem::PollInput() {
    UpdateLayout();
    for (PointerState& state : pointers) {
        state.seen = false;
    }
    const int touches = Input::TouchCount();
    bool mouseSeen = false;
    for (int i = 0; i < touches; ++i) {
        const Touch touch = Input::GetTouch(i);
        const bool down = touch.phase != TouchPhase::Ended && touch.phase != TouchPhase::Canceled;
        FeedPointer(touch.fingerId, touch.position, down);
        // Finger 0 and the mouse share pointer 0, so the mouse is fed separately only when no
        // touch has used that id.
        mouseSeen = mouseSeen || touch.fingerId == 0;
    }
    if (!mouseSeen) {
        FeedPointer(0, Input::MousePosition(), false);
    }
    // A pointer that vanished without an ended or cancelled touch is released at its last
    // position, so no control stays pressed. Its state already exists, so the feed does not grow
    // the list being walked.
    for (PointerState& state : pointers) {
        if (!state.seen && state.down) {
            FeedPointer(state.id, state.data.position, false);
        }
    }
    // Runs after the pointers, so keys act on a focus that a press changed in this same frame.
    navigator.Navigate();
}

Selectable* UISystem::Focused() const {
    return navigator.Focused();
}

void UISystem::SetFocused(Selectable* selectable) {
    navigator.SetFocused(selectable);
}

} // namespace engine
