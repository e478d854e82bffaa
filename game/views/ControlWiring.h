#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/PointerEvents.h"

#include <cstdint>
#include <functional>
#include <map>
#include <utility>
#include <vector>

namespace engine {
class SceneObject;
}

namespace game {

class ClickEventListener;

/// Wires the views' controls: every click binding gives the click vibration before its callback, drag
/// and drop listeners are added where missing, canvas groups open and close as a whole.
class ControlWiring {
public:
    using Callback = std::function<void()>;
    using PointerCallback = std::function<void(engine::PointerEventData&)>;

    /// On each click: the click vibration, then `onClick` (if given).
    static void BindBtnEvent(engine::Button& button, Callback onClick);
    /// Clicks as above; long press, press down and press up call theirs (if given) without vibrating.
    static void BindBtnEvent(engine::LongPressButton& button, Callback onClick, Callback onLongPress,
                             Callback onLongPressDown, Callback onLongPressUp);
    /// Removes every listener added to the button's click event at run time.
    static void UnbindAllBtnEvents(engine::Button& button);
    /// On each click of the listener: the click vibration, then `onClick` (if given).
    void BindClickEvent(ClickEventListener& listener, Callback onClick);
    /// Removes every binding `BindClickEvent` made on the listener.
    void UnbindClickEvents(ClickEventListener& listener);
    /// Replaces the drag events of the object's drag listener (added when missing); nothing happens when
    /// the object or any callback is missing.
    static void AddDragEvent(engine::SceneObject* obj, PointerCallback onBeginDrag, PointerCallback onDrag,
                             PointerCallback onEndDrag);
    /// Replaces the drop event of the object's drop listener (added when missing).
    static void AddDropEvent(engine::SceneObject* obj, PointerCallback onDrop);
    /// Alpha 1, blocks hits, interactable.
    static void OpenCanvasGroup(engine::CanvasGroup& canvasGroup);
    /// Alpha 0, lets hits pass, not interactable.
    static void CloseCanvasGroup(engine::CanvasGroup& canvasGroup);

private:
    std::map<const ClickEventListener*,
             std::pair<engine::Ref<ClickEventListener>, std::vector<std::uint64_t>>>
        clickBindings;
};

} // namespace game
