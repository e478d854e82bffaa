/*
 * Assembles a window template on an object the caller supplies, so that PendingView can be opened
 * like a window.
 */
#include "run/PendingView.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace arena {

void PendingView::Build(engine::SceneObject& root) {
    root.AddComponent<engine::RectTransform>().Stretch();
    root.AddComponent<engine::CanvasGroup>();
    root.AddComponent<PendingView>();
}

} // namespace arena
