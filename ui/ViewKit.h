#pragma once

#include "foundation/BigNumber.h"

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
/// units (the reference screen is 1080 x 1920).
namespace ViewKit {

inline const glm::vec4 Plum{0.30f, 0.13f, 0.30f, 1.0f};
inline const glm::vec4 White{1.0f, 1.0f, 1.0f, 1.0f};
inline const glm::vec4 Cream{1.0f, 0.97f, 0.88f, 1.0f};

/// A sprite of the UI atlas; throws for an unknown name.
std::shared_ptr<engine::Sprite> Sprite(const std::string& name);
/// A child with a rect placed at `anchor` of its parent.
engine::RectTransform& AddRect(engine::Transform& parent, const std::string& name, const glm::vec2& anchor,
                               const glm::vec2& size, const glm::vec2& position);
/// An image of the UI atlas, nine-sliced when the sprite has borders.
engine::UiImage& AddImage(engine::Transform& parent, const std::string& sprite, const glm::vec2& anchor,
                          const glm::vec2& size, const glm::vec2& position);
/// A label with the game's plum outline.
engine::Text& AddLabel(engine::Transform& parent, const std::string& name, const glm::vec2& anchor,
                       const glm::vec2& size, const glm::vec2& position, float fontSize,
                       const glm::vec4& color = White);
/// A button with the sprite's pressed variant, and a label on it.
engine::Button& AddButton(engine::Transform& parent, const std::string& sprite, const std::string& text,
                          const glm::vec2& anchor, const glm::vec2& size, const glm::vec2& position);
/// The text of `key` in the player's language (`fallback` when the table has none).
std::string Localized(const std::string& key, const std::string& fallback);
/// a / b as a float, for bar fills; 0 when b is zero.
float Ratio(const BigNumber& a, const BigNumber& b);

} // namespace ViewKit
} // namespace game
