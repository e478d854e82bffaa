/*
 * Plays queued messages one after another. LateUpdate takes a message and starts PlayInAnim, which
 * leads to PlayOutAnim; when that ends, isPlaying drops and LateUpdate may take the next. One
 * message lasts 0.5 + 2 + 0.5 = 3 seconds.
 */
#include "views/Toast.h"

#include "engine/core/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"

#include <utility>

namespace game {

void Toast::ShowToast(const std::string& content) {
    msgPipeline.Add(content);
}

void Toast::SetOnClear(std::function<void()> f) {
    onClear = std::move(f);
}

void Toast::LateUpdate() {
    if (isPlaying || msgPipeline.Count() == 0) {
        return;
    }
    const std::string message = msgPipeline.Dequeue();
    if (engine::Text* content = _Content.Get()) {
        content->SetText(message);
    }
    PlayInAnim();
}

void Toast::PlayInAnim() {
    // Set before the tween starts, so the next LateUpdate does not start a second message over
    // this one.
    isPlaying = true;
    engine::CanvasGroup& group = Group();
    group.SetAlpha(0.0f);
    engine::Ref<Toast> self(*this);
    engine::Tweens::NewSequence()
        .Append(engine::Tweens::Fade(group, 1.0f, FadeInTime))
        .AppendInterval(StayTime)
        .AppendCallback([self] {
            if (Toast* toast = self.Get()) {
                toast->PlayOutAnim();
            }
        });
}

void Toast::PlayOutAnim() {
    engine::Ref<Toast> self(*this);
    engine::Tweens::Fade(Group(), 0.0f, FadeOutTime).OnComplete([self] {
        Toast* toast = self.Get();
        if (toast == nullptr) {
            return;
        }
        toast->isPlaying = false;
        // Messages that arrived during the fade hold back the callback until they have been shown
        // too.
        if (toast->msgPipeline.Count() == 0 && toast->onClear) {
            toast->onClear();
        }
    });
}

engine::CanvasGroup& Toast::Group() {
    if (auto* group = GetSceneObject().GetComponent<engine::CanvasGroup>()) {
        return *group;
    }
    return GetSceneObject().AddComponent<engine::CanvasGroup>();
}

std::unique_ptr<engine::Component> Toast::Clone() const {
    auto clone = std::make_unique<Toast>(*this);
    clone->msgPipeline.Clear();
    // A copied true would block the clone for good, as no tween of its own would reset it.
    clone->isPlaying = false;
    clone->onClear = nullptr;
    return clone;
}

} // namespace game
