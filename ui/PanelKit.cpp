/*
 * Binds a label to a localization key and finds the label belonging to a button, so a caller can
 * chain the two to retitle a button.
 */
#include "ui/PanelKit.h"

#include "ui/LocalizedExt.h"
#include "ui/TextLocalizer.h"

#include "engine/core/Errors.h"
#include "engine/core/SceneObject.h"

namespace game::PanelKit {

engine::Text& Localize(engine::Text& label, const std::string& key) {
    engine::SceneObject& object = label.GetSceneObject();
    // Reusing the localizer lets a second call replace the key.
    TextLocalizer* localizer = object.GetComponent<TextLocalizer>();
    if (localizer == nullptr) {
        localizer = &object.AddComponent<TextLocalizer>();
    }
    localizer->SetLocalizedKey(key);
    label.SetText(LocalizedExt::ToLocalizedString(key, key));
    return label;
}

engine::Text& LabelOf(engine::Button& button) {
    // Direct children only: the first one holding a Text wins.
    for (engine::Transform* child : button.GetTransform().Children()) {
        if (auto* label = child->GetSceneObject().GetComponent<engine::Text>()) {
            return *label;
        }
    }
    throw engine::NullReferenceError("The button " + button.GetSceneObject().Name() + " has no label");
}

} // namespace game::PanelKit
