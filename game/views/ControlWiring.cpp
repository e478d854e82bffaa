/*
 * Attaches callbacks to buttons, click listeners and drag or drop listeners, and switches canvas
 * groups on and off. Click callbacks pass through one wrapper that vibrates first. Only the click
 * listeners need an instance of the class: their tokens are stored in `clickBindings`, so that
 * unbinding removes just what was bound here. Drag and drop bindings replace the earlier ones
 * instead of adding to them.
 */
#include "views/ControlWiring.h"

#include "sound/Haptics.h"
#include "views/ClickEventListener.h"
#include "views/DragEventListener.h"
#include "views/DropEventListener.h"

#include "engine/core/SceneObject.h"

namespace game {

namespace {

// The callback moves into the closure, which owns it from then on. An empty one is accepted: the
// click then only vibrates.
ControlWiring::Callback AfterClickVibration(ControlWiring::Callback onClick) {
    return [onClick = std::move(onClick)] {
        Haptics::Click();
        if (onClick) {
            onClick();
        }
    };
}

} // namespace

void ControlWiring::BindBtnEvent(engine::Button& button, Callback onClick) {
    button.OnClick().Add(AfterClickVibration(std::move(onClick)));
}

void ControlWiring::BindBtnEvent(engine::LongPressButton& button, Callback onClick, Callback onLongPress,
                                 Callback onLongPressDown, Callback onLongPressUp) {
    BindBtnEvent(static_cast<engine::Button&>(button), std::move(onClick));
    auto bind = [](engine::Event<>& event, Callback callback) {
        // Calling an empty `std::function` throws, so a missing callback is never added to its
        // event.
        if (callback) {
            event.Add(std::move(callback));
        }
    };
    bind(button.OnLongPress(), std::move(onLongPress));
    bind(button.OnLongPressDown(), std::move(onLongPressDown));
    bind(button.OnLongPressUp(), std::move(onLongPressUp));
}

void ControlWiring::UnbindAllBtnEvents(engine::Button& button) {
    button.OnClick().Clear();
}

void ControlWiring::BindClickEvent(ClickEventListener& listener, Callback onClick) {
    const auto token = listener.onClick.Add(AfterClickVibration(std::move(onClick)));
    auto& entry = clickBindings[&listener];
    // The map is keyed by address, and a new listener may be created where a destroyed one stood.
    // The reference tells them apart: on a mismatch the stale tokens are dropped. A key seen for
    // the first time has an empty reference and takes the same path.
    if (entry.first.Get() != &listener) {
        entry = {engine::Ref<ClickEventListener>(listener), {}};
    }
    entry.second.push_back(token);
}

void ControlWiring::UnbindClickEvents(ClickEventListener& listener) {
    auto found = clickBindings.find(&listener);
    if (found == clickBindings.end()) {
        return;
    }
    // Tokens mean something only to the listener that issued them, so they are skipped if another
    // one now has this address. The entry is erased in both cases.
    if (found->second.first.Get() == &listener) {
        for (const auto token : found->second.second) {
            listener.onClick.Remove(token);
        }
    }
    clickBindings.erase(found);
}

void ControlWiring::AddDragEvent(engine::SceneObject* obj, PointerCallback onBeginDrag,
                                 PointerCallback onDrag, PointerCallback onEndDrag) {
    if (obj == nullptr || !onBeginDrag || !onDrag || !onEndDrag) {
        return;
    }
    DragEventListener* listener = obj->GetComponent<DragEventListener>();
    if (listener == nullptr) {
        listener = &obj->AddComponent<DragEventListener>();
    }
    // `emplace` destroys the previous event and builds an empty one, so binding twice leaves one
    // callback, not two.
    listener->onDrag.emplace().Add(std::move(onDrag));
    listener->onBeginDrag.emplace().Add(std::move(onBeginDrag));
    listener->onEndDrag.emplace().Add(std::move(onEndDrag));
}

void ControlWiring::AddDropEvent(engine::SceneObject* obj, PointerCallback onDrop) {
    if (obj == nullptr || !onDrop) {
        return;
    }
    DropEventListener* listener = obj->GetComponent<DropEventListener>();
    if (listener == nullptr) {
        listener = &obj->AddComponent<DropEventListener>();
    }
    listener->Action.emplace().Add(std::move(onDrop));
}

void ControlWiring::OpenCanvasGroup(engine::CanvasGroup& canvasGroup) {
    canvasGroup.SetAlpha(1.0f);
    canvasGroup.SetBlocksRaycasts(true);
    canvasGroup.SetInteractable(true);
}

void ControlWiring::CloseCanvasGroup(engine::CanvasGroup& canvasGroup) {
    canvasGroup.SetAlpha(0.0f);
    canvasGroup.SetBlocksRaycasts(false);
    canvasGroup.SetInteractable(false);
}

} // namespace game
