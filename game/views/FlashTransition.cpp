/*
 * Covers a switch between windows with a mask that fades in, holds and fades out, running the
 * caller's interval work while the screen is hidden. One Display call chains the steps: each tween
 * or delay starts the next from its callback.
 */
#include "views/FlashTransition.h"

#include "engine/tween/Tweens.h"
#include "kit/SceneObjectExt.h"

namespace game {

void FlashTransition::Display(std::function<void()> onComplete, std::function<void()> onInterval) {
    engine::CanvasGroup* mask = _Mask.Get();
    if (mask == nullptr) {
        // With no mask there is nothing to hide behind, so both callbacks run at once, still
        // interval first.
        if (onInterval) {
            onInterval();
        }
        if (onComplete) {
            onComplete();
        }
        return;
    }
    mask->SetAlpha(0.0f);
    // Input is blocked from the first frame of the fade and released only after the fade-out.
    mask->SetBlocksRaycasts(true);
    engine::Ref<engine::CanvasGroup> maskRef(*mask);
    engine::Ref<FlashTransition> self(*this);
    engine::Tweens::Fade(*mask, 1.0f, 0.3f).OnComplete([=] {
        if (onInterval) {
            onInterval();
        }
        if (!self || !maskRef) {
            return;
        }
        self->StartRoutine(SceneObjectExt::DelayExec(
            *self,
            [=] {
                if (!maskRef) {
                    return;
                }
                engine::Tweens::Fade(*maskRef, 0.0f, 0.4f).OnComplete([=] {
                    if (maskRef) {
                        maskRef->SetBlocksRaycasts(false);
                    }
                    if (onComplete) {
                        onComplete();
                    }
                });
            },
            0.3f));
    });
}

} // namespace game
