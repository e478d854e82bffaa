#pragma once

#include "views/ViewLayout.h"

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

#include <string>

namespace game {

/// Helpers of the panels, whose labels follow the language as it changes.
namespace PanelKit {

/// Makes `label` show the text of `key` in the current language, now and after every language change.
engine::Text& Localize(engine::Text& label, const std::string& key);
/// Makes `root` a panel window over the dimmed screen: its layout's `dimColor`, `panel`, and the pink
/// `header` with the `title` showing `titleKey`. Returns the panel, for the window's controls.
engine::Transform& AddFrame(engine::SceneObject& root, const ViewLayout& layout, const std::string& titleKey);
/// The label `ViewKit::AddButton` put on a button.
engine::Text& LabelOf(engine::Button& button);

} // namespace PanelKit
} // namespace game
