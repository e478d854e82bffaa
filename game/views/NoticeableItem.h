#pragma once

#include "engine/core/Component.h"
#include "engine/ui/UiImage.h"

namespace game {

/// An item with a notice icon that can be shown or hidden.
class NoticeableItem : public engine::Cloneable<NoticeableItem> {
public:
    /// Whether the icon shows (active in the hierarchy).
    bool IsActive() const;
    void SetIsActive(bool value);
    auto Refs() { return std::tie(_NoticeIcon); }

    engine::Ref<engine::UiImage> _NoticeIcon;
};

} // namespace game
