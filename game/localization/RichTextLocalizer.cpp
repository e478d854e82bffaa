/*
 * Passes localized text on to a `Text` component, if there is one.
 */
#include "localization/RichTextLocalizer.h"

#include "engine/ui/Text.h"

namespace game {

void RichTextLocalizer::SetText(const std::string& t) {
    if (engine::Text* label = GetComponent<engine::Text>()) {
        label->SetText(t);
    }
}

} // namespace game
