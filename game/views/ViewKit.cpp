/*
 * Builds UI objects in code from atlas sprites and layout data. AddRect creates the object, and
 * images, labels and buttons add their components on top of it. The overloads that take a
 * ViewLayout read anchor, size and position from it and pass them to the plain ones, then apply
 * optional extras. Atlas art and the shared style are loaded on first use and kept.
 */
#include "views/ViewKit.h"

#include "localization/LocalizedExt.h"

#include "engine/assets/Sprite.h"
#include "engine/core/Errors.h"
#include "engine/core/Host.h"
#include "engine/core/SceneObject.h"
#include "engine/core/StaticResets.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/SpriteBorders.h"

#include <cmath>
#include <optional>
#include <unordered_map>

namespace game::ViewKit {
namespace {

// Both maps are keyed by sprite name; a sprite without an entry in `borders` is drawn unsliced.
struct Art {
    std::unordered_map<std::string, std::shared_ptr<engine::Sprite>> sprites;
    std::unordered_map<std::string, glm::vec4> borders;
};

const Art& LoadArt() {
    static const Art art = [] {
        Art a;
        for (const auto& sprite : engine::Sprite::LoadAll("Atlas/UI")) {
            // If two sprites share a name, the later one replaces the earlier.
            a.sprites[sprite->Name()] = sprite;
        }
        a.borders = engine::LoadSpriteBorders("Atlas/UI");
        return a;
    }();
    return art;
}

} // namespace

// Unlike the atlas art, the style can be dropped by a static reset, after which the next call
// loads it again. Don't keep the returned reference across a reset, as it would refer to a
// destroyed layout.
const ViewLayout& Style() {
    static std::optional<ViewLayout> style;
    if (!style) {
        style = ViewLayout::Load("ViewKit");
        engine::StaticResets::Register([] { style.reset(); });
    }
    return *style;
}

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
    // The object is created in the current host's scene, so a host must be current when any of
    // these builders run.
    engine::SceneObject& object = engine::Host::Current().GetScene().CreateObject(name, &parent);
    auto& rect = object.AddComponent<engine::RectTransform>();
    rect.Place(anchor, size, position);
    return rect;
}

// The sprite name doubles as the name of the created object.
engine::UiImage& AddImage(engine::Transform& parent, const std::string& sprite, const glm::vec2& anchor,
                          const glm::vec2& size, const glm::vec2& position) {
    auto& image =
        AddRect(parent, sprite, anchor, size, position).GetSceneObject().AddComponent<engine::UiImage>();
    image.SetSprite(Sprite(sprite));
    const Art& art = LoadArt();
    // A border entry switches the image to sliced drawing, which keeps corners and edges
    // undistorted when `size` differs from the sprite's own size.
    if (const auto border = art.borders.find(sprite); border != art.borders.end()) {
        image.SetType(engine::ImageType::Sliced);
        image.SetBorder(border->second);
    }
    return image;
}

engine::Text& AddLabel(engine::Transform& parent, const std::string& name, const glm::vec2& anchor,
                       const glm::vec2& size, const glm::vec2& position, float fontSize,
                       const glm::vec4& color) {
    auto& label = AddRect(parent, name, anchor, size, position).GetSceneObject().AddComponent<engine::Text>();
    label.SetFontSize(fontSize);
    label.SetColor(color);
    label.SetAlignment(engine::TextAnchor::MiddleCenter);
    // Every label starts with the shared outline; the layout overload below may replace its width.
    const ViewLayout outline = Style().Section("label");
    label.SetOutline(outline.Colour("outlineColor"), outline.Number("outlineWidth"));
    return label;
}

engine::Button& AddButton(engine::Transform& parent, const std::string& sprite, const std::string& text,
                          const glm::vec2& anchor, const glm::vec2& size, const glm::vec2& position) {
    engine::UiImage& image = AddImage(parent, sprite, anchor, size, position);
    auto& button = image.GetSceneObject().AddComponent<engine::Button>();
    const ViewLayout label = Style().Section("button");
    // The label scales with the button: a height of 80 and a labelFontScale of 0.5 give a font
    // size of 40. The inset is taken off the whole size, so an inset of 20 leaves 10 on each side
    // before the offset.
    AddLabel(image.GetTransform(), "Label", {0.5f, 0.5f}, size - label.Vec2("labelInset"),
             label.Vec2("labelOffset"), size.y * label.Number("labelFontScale"), label.Colour("labelColor"))
        .SetText(text);
    return button;
}

engine::RectTransform& AddRect(engine::Transform& parent, const std::string& name, const ViewLayout& at) {
    return AddRect(parent, name, at.Vec2("anchor"), at.Vec2("size"), at.Vec2("position"));
}

engine::UiImage& AddImage(engine::Transform& parent, const std::string& sprite, const ViewLayout& at) {
    engine::UiImage& image =
        AddImage(parent, sprite, at.Vec2("anchor"), at.Vec2("size"), at.Vec2("position"));
    if (at.Has("color")) {
        image.SetColor(at.Colour("color"));
    }
    return image;
}

void DimScreen(engine::SceneObject& root, const ViewLayout& layout) {
    // The root needs its rect before the backdrop is added, because the backdrop stretches to its
    // parent's area.
    root.AddComponent<engine::RectTransform>().Stretch();
    root.AddComponent<engine::CanvasGroup>();
    AddBackdrop(root.GetTransform(), layout.Colour("dimColor"));
}

engine::UiImage& AddBackdrop(engine::Transform& parent, const glm::vec4& colour) {
    // The zero size and position are only starting values, as Stretch sets the real extent. With
    // no sprite assigned, the image is a plain area of `colour`.
    engine::RectTransform& rect = AddRect(parent, "Backdrop", {0.5f, 0.5f}, {0, 0}, {0, 0});
    rect.Stretch();
    auto& image = rect.GetSceneObject().AddComponent<engine::UiImage>();
    image.SetColor(colour);
    return image;
}

engine::Text& AddLabel(engine::Transform& parent, const std::string& name, const ViewLayout& at) {
    engine::Text& label = AddLabel(parent, name, at.Vec2("anchor"), at.Vec2("size"), at.Vec2("position"),
                                   at.Number("fontSize"), at.Colour("color"));
    // Only the width can differ per label; the outline colour still comes from the shared style.
    if (at.Has("outlineWidth")) {
        label.SetOutline(Style().Section("label").Colour("outlineColor"), at.Number("outlineWidth"));
    }
    return label;
}

engine::Button& AddButton(engine::Transform& parent, const std::string& sprite, const std::string& text,
                          const ViewLayout& at) {
    return AddButton(parent, sprite, text, at.Vec2("anchor"), at.Vec2("size"), at.Vec2("position"));
}

std::string Localized(const std::string& key, const std::string& fallback) {
    const std::string text = LocalizedExt::ToLocalizedString(key, fallback);
    // The lookup already receives the fallback, so this check covers a key whose text comes back
    // empty.
    return text.empty() ? fallback : text;
}

// Turns a quotient of big numbers into a plain float; a zero divisor gives 0, so bars and the like
// need no check of their own.
float Ratio(const BigNumber& a, const BigNumber& b) {
    if (b.Number().ToFloat() == 0.0f) {
        return 0.0f;
    }
    const BigNumber r = a / b;
    // Each digit step stands for a factor of 1000: a quotient with number 2.5 and digits 1 yields
    // 2500. A very large quotient can exceed the float range and become infinite.
    return r.Number().ToFloat() * std::pow(1000.0f, static_cast<float>(r.Digits()));
}

} // namespace game::ViewKit
