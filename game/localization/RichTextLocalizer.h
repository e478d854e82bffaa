#pragma once

#include "localization/BaseTextLocalizer.h"

namespace game {

/// A localized label for a rich text label (the UI has one kind of label, so it writes to that).
class RichTextLocalizer : public engine::Cloneable<RichTextLocalizer, BaseTextLocalizer> {
public:
    void SetText(const std::string& t) override;
};

} // namespace game
