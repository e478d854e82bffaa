#pragma once

#include "localization/BaseTextLocalizer.h"

namespace game {

/// A localized label writing to the text label on its object.
class TextLocalizer : public engine::Cloneable<TextLocalizer, BaseTextLocalizer> {
public:
    void SetText(const std::string& t) override;
};

} // namespace game
