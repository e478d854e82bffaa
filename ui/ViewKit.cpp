/*
 * Builds UI objects in layers: AddRect creates the placed child, AddImage and AddLabel put a
 * component on it, and AddButton combines both. Sprites and borders come from one atlas cache that
 * the first lookup fills. New objects go into the current host's scene, so a host must exist
 * before a builder is called.
 */
#include "ui/ViewKit.h"

#include "ui/LocalizedExt.h"

#include "engine/assets/Sprite.h"
#include "engine/core/Errors.h"
#include "engine/core/Host.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/SpriteBorders.h"

#include <cmath>
#include <unordered_map>

namespace game::ViewKit {
namespace {

struct Art {
    std::unordered_map<std::string, std::shared_ptr<engine::Sprite>> sprites;
    std::unordered_map<std::string, glm::vec4> borders;
};

const Art& LoadArt() {
    // The static local runs the loader once, on first use; later calls share the same maps.
    static const Art art = [] {
        Art a;
        for (const auto& sprite : engine::Sprite::LoadAll("Atlas/UI")) {
            a.sprites[sprite->Name()] = sprite;
        }
        a.borders = engine::LoadSpriteBorders("Atlas/UI");
        return a;
    }();
    return art;
}

} // namespace

std::shared_ptr<engine::Sprite> Sprite(const std::string& name) {
    const Art& art = LoadArt();
    const auto it = art.sprites.find(name);
    if (it == art.sprites.end()) {
        throw engine::KeyNotFoundError("The UI atlas has no sprite " + name);
    }
    return it->second;
}

engine::RectTransform& AddRect(engine::Transform& parent, const std::string& name, const glm::vec2& anchor,
                               const glm::vec2& size, const glm::vec2& position) {
    engine::SceneObject& object = engine::Host::Current().GetScene().CreateObject(name, &parent);
    auto& rect = object.AddComponent<engine::RectTransform>();
    rect.Place(anchor, size, position);
    return rect;
}

engine::UiImage& AddImage(engine::Transform& parent, const std::string& sprite, const glm::vec2& anchor,
                          const glm::vec2& size, const glm::vec2& position) {
    auto& image =
        AddRect(parent, sprite, anchor, size, position).GetSceneObject().AddComponent<engine::UiImage>();
    image.SetSprite(Sprite(sprite));
    const Art& art = LoadArt();
    // A sprite without a border entry keeps the image type it was created with.
    if (const auto border = art.borders.find(sprite); border != art.borders.end()) {
        image.SetType(engine::ImageType::Sliced);
        image.SetBorder(border->second);
    }
    return image;
}

// The text itself is left for the caller to set.
engine::Text& AddLabel(engine::Transform& parent, const std::string& name, const glm::vec2& anchor,
                       const glm::vec2& size, const glm::vec2& position, float fontSize,
                       const glm::vec4& color) {
    auto& label = AddRect(parent, name, anchor, size, position).GetSceneObject().AddComponent<engine::Text>();
    label.SetFontSize(fontSize);
    label.SetColor(color);
    label.SetAlignment(engine::TextAnchor::MiddleCenter);
    label.SetOutline(Plum, 3.0f);
    return label;
}

engine::Button& AddButton(engine::Transform& parent, const std::string& sprite, const std::string& text,
                          const glm::vec2& anchor, const glm::vec2& size, const glm::vec2& position) {
    engine::UiImage& image = AddImage(parent, sprite, anchor, size, position);
    auto& button = image.GetSceneObject().AddComponent<engine::Button>();
    // The label is a direct child of the button's object, where PanelKit::LabelOf looks for it.
    // Its size follows the button: 300 x 100 gives a 260 x 80 label with font size 42.
    AddLabel(image.GetTransform(), "Label", {0.5f, 0.5f}, size - glm::vec2(40.0f, 20.0f), {0.0f, 6.0f},
             size.y * 0.42f)
        .SetText(text);
    return button;
}

std::string Localized(const std::string& key, const std::string& fallback) {
    const std::string text = LocalizedExt::ToLocalizedString(key, fallback);
    // An empty translation also gives way to the fallback.
    return text.empty() ? fallback : text;
}

float Ratio(const BigNumber& a, const BigNumber& b) {
    // Tested before dividing; the mantissa is enough, since zero times any power of 1000 is still
    // zero.
    if (b.Number().ToFloat() == 0.0f) {
        return 0.0f;
    }
    const BigNumber r = a / b;
    // Digits counts powers of 1000: a quotient with number 1.5 and digits 1 becomes 1500, with
    // digits 0 it stays 1.5. The result isn't clamped, so it exceeds 1 when a is greater than a
    // positive b.
    return r.Number().ToFloat() * std::pow(1000.0f, static_cast<float>(r.Digits()));
}

} // namespace game::ViewKit
