#pragma once

#include "kit/BigNumber.h"
#include "views/ViewLayout.h"

#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"

#include <glm/glm.hpp>

#include <memory>
#include <string>

namespace engine {
class Sprite;
}

namespace game {

/// Small helpers the window builders share: the UI art by sprite name, and children placed in canvas
/// units (the reference screen is 1080 x 1920), either by numbers or by a section of the window's
/// layout file (`ViewLayout`). The helpers' own look (label outline, button label) comes from
/// "Tunables/Views/ViewKit.json".
namespace ViewKit {

/// The helpers' own layout file, read once (until the next static reset).
const ViewLayout& Style();

/// A sprite of the UI atlas; throws for an unknown name.
std::shared_ptr<engine::Sprite> Sprite(const std::string& name);
/// A child with a rect placed at `anchor` of its parent.
engine::RectTransform& AddRect(engine::Transform& parent, const std::string& name, const glm::vec2& anchor,
                               const glm::vec2& size, const glm::vec2& position);
/// An image of the UI atlas, nine-sliced when the sprite has borders.
engine::UiImage& AddImage(engine::Transform& parent, const std::string& sprite, const glm::vec2& anchor,
                          const glm::vec2& size, const glm::vec2& position);
/// A label with the game's outline.
engine::Text& AddLabel(engine::Transform& parent, const std::string& name, const glm::vec2& anchor,
                       const glm::vec2& size, const glm::vec2& position, float fontSize,
                       const glm::vec4& color = glm::vec4(1.0f));
/// A button with the sprite's pressed variant, and a label on it.
engine::Button& AddButton(engine::Transform& parent, const std::string& sprite, const std::string& text,
                          const glm::vec2& anchor, const glm::vec2& size, const glm::vec2& position);
/// `AddRect` placed by the section `at`: its members `anchor`, `size` and `position`.
engine::RectTransform& AddRect(engine::Transform& parent, const std::string& name, const ViewLayout& at);
/// `AddImage` placed by `at`; tinted by its `color` when it has one.
engine::UiImage& AddImage(engine::Transform& parent, const std::string& sprite, const ViewLayout& at);
/// `AddLabel` placed by `at`, with its `fontSize` and `color`; an `outlineWidth` there replaces the
/// shared one (0: no outline).
engine::Text& AddLabel(engine::Transform& parent, const std::string& name, const ViewLayout& at);
/// Makes `root` a window over the whole screen (stretched, with a canvas group), dimmed by an image in
/// the layout's `dimColor`.
void DimScreen(engine::SceneObject& root, const ViewLayout& layout);
/// A plain `colour` over the whole of `parent`, to its last pixel: drawn without a sprite, whose filtered
/// edges would let what is under it show along the screen's border.
engine::UiImage& AddBackdrop(engine::Transform& parent, const glm::vec4& colour);
/// `AddButton` placed by `at`.
engine::Button& AddButton(engine::Transform& parent, const std::string& sprite, const std::string& text,
                          const ViewLayout& at);
/// The text of `key` in the player's language (`fallback` when the table has none).
std::string Localized(const std::string& key, const std::string& fallback);
/// a / b as a float, for bar fills; 0 when b is zero.
float Ratio(const BigNumber& a, const BigNumber& b);

} // namespace ViewKit
} // namespace game
