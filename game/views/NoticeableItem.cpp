/*
 * Shows or hides a notice icon; an item without one reads as inactive and ignores changes.
 */
#include "views/NoticeableItem.h"

namespace game {

bool NoticeableItem::IsActive() const {
    const engine::UiImage* icon = _NoticeIcon.Get();
    return icon != nullptr && icon->GetSceneObject().ActiveInHierarchy();
}

void NoticeableItem::SetIsActive(bool value) {
    if (engine::UiImage* icon = _NoticeIcon.Get()) {
        icon->GetSceneObject().SetActive(value);
    }
}

} // namespace game
