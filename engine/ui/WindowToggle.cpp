/*
 * Plays a window's show or hide tweens together and raises one event once the last of them is
 * done. Both directions go through Play, which counts the tweens it starts in pending; their
 * completions come back to Finished, which counts down. The run number ties a completion to the
 * Play call that started it.
 */
#include "engine/ui/WindowToggle.h"

#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"

namespace engine {

void WindowToggle::TurnOn() {
    Play(true);
}

void WindowToggle::TurnOff() {
    Play(false);
}

void WindowToggle::Play(bool on) {
    isOn = on;
    const std::uint64_t thisRun = ++run;
    Transform& transform = GetTransform();
    CanvasGroup* group = GetComponent<CanvasGroup>();
    Tweens::Kill(transform);
    if (group != nullptr) {
        Tweens::Kill(*group);
    }
    pending = 0;
    // The tween may outlive the toggle, so the callback holds a Ref and looks the toggle up when
    // it fires.
    Ref<WindowToggle> self(*this);
    auto done = [self, thisRun, on] {
        if (WindowToggle* toggle = self.Get()) {
            toggle->Finished(thisRun, on);
        }
    };
    for (const WindowTransition& t : transitions) {
        if (t.kind == WindowTransition::Kind::Scale) {
            if (on && !pending) {
                transform.SetLocalScale(glm::vec3(t.from, t.from, 1.0f));
            }
            const float to = on ? 1.0f : t.from;
            ++pending;
            Tweens::Scale(transform, glm::vec3(to, to, 1.0f), t.duration)
                .SetEase(on ? t.showEase : t.hideEase)
                .OnComplete(done);
        } else if (group != nullptr) {
            if (on) {
                group->SetAlpha(t.from);
            }
            ++pending;
            Tweens::Fade(*group, on ? 1.0f : t.from, t.duration)
                .SetEase(on ? t.showEase : t.hideEase)
                .OnComplete(done);
        }
    }
    // An empty list, or fades without a canvas group, starts no tween, so Finished would not be
    // called and the report is raised here.
    if (pending == 0) {
        if (on) {
            transform.SetLocalScale(glm::vec3(1.0f));
            if (group != nullptr) {
                group->SetAlpha(1.0f);
            }
        }
        (on ? onTurnedOn : onTurnedOff).Invoke();
    }
}

void WindowToggle::Finished(std::uint64_t thisRun, bool on) {
    // The run is tested before the decrement, or a stale completion would use up a count of the
    // current run.
    if (thisRun != run || --pending > 0) {
        return;
    }
    if (!on) {
        // Left ready for the next show.
        GetTransform().SetLocalScale(glm::vec3(1.0f));
        if (CanvasGroup* group = GetComponent<CanvasGroup>()) {
            group->SetAlpha(1.0f);
        }
    }
    (on ? onTurnedOn : onTurnedOff).Invoke();
}

} // namespace engine
