/*
 * Builds the common frame of the panel windows and ties labels to localization keys. AddFrame
 * nests the header in a panel on the dimmed root and sends the title through Localize. A window's
 * builder then hangs its controls under the returned panel and reaches their labels through
 * LabelOf.
 */
#include "views/PanelKit.h"

#include "localization/LocalizedExt.h"
#include "localization/TextLocalizer.h"
#include "views/ViewKit.h"

#include "engine/core/Errors.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace game::PanelKit {

engine::Text& Localize(engine::Text& label, const std::string& key) {
    engine::SceneObject& object = label.GetSceneObject();
    TextLocalizer* localizer = object.GetComponent<TextLocalizer>();
    // Reusing the localizer lets a label change its key repeatedly, as a switch does between ON
    // and OFF, without piling up components.
    if (localizer == nullptr) {
        localizer = &object.AddComponent<TextLocalizer>();
    }
    localizer->SetLocalizedKey(key);
    label.SetText(LocalizedExt::ToLocalizedString(key, key));
    return label;
}

engine::Transform& AddFrame(engine::SceneObject& root, const ViewLayout& layout,
                            const std::string& titleKey) {
    ViewKit::DimScreen(root, layout);
    engine::Transform& t = root.GetTransform();
    engine::Transform& panel = ViewKit::AddImage(t, "panel", layout.Section("panel")).GetTransform();
    engine::Transform& header =
        ViewKit::AddImage(panel, "panel_pink", layout.Section("header")).GetTransform();
    Localize(ViewKit::AddLabel(header, "Title", layout.Section("title")), titleKey);
    return panel;
}

engine::Text& LabelOf(engine::Button& button) {
    // Searches direct children only, and the first one with a Text wins.
    for (engine::Transform* child : button.GetTransform().Children()) {
        if (auto* label = child->GetSceneObject().GetComponent<engine::Text>()) {
            return *label;
        }
    }
    throw engine::NullReferenceError("The button " + button.GetSceneObject().Name() + " has no label");
}

} // namespace game::PanelKit
