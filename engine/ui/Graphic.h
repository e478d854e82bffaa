#pragma once

#include "engine/core/Component.h"
#include "engine/ui/UiAtlas.h"

#include <cstdint>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

namespace engine {

class DrawList;
class FontLibrary;
class RectTransform;

/// What a graphic needs to put itself into the frame's draw list.
struct UiDrawContext {
    DrawList& drawList;
    UiAtlas& atlas;
    FontLibrary& fonts;
    /// Screen pixels per canvas unit.
    float scale = 1.0f;
};

/// Something the UI draws in its element's rectangle: a colour (multiplied with the canvas groups'
/// alpha) and whether it takes pointer hits.
class Graphic : public Component {
public:
    const glm::vec4& Color() const { return color; }
    void SetColor(const glm::vec4& value) { color = value; }
    /// Multiplies the colour when drawn; buttons tint their graphic with it.
    const glm::vec4& Tint() const { return tint; }
    void SetTint(const glm::vec4& value) { tint = value; }
    bool RaycastTarget() const { return raycastTarget; }
    void SetRaycastTarget(bool value) { raycastTarget = value; }

    /// Adds the graphic's triangles for its element as last laid out.
    virtual void Populate(UiDrawContext& context, const RectTransform& rect) = 0;

protected:
    /// The colour to draw with: colour, tint and the groups' alpha.
    std::uint32_t DrawColor(const RectTransform& rect) const;
    /// A textured quad of the element's own space, mapped to the screen.
    static void AddRect(UiDrawContext& context, const RectTransform& rect, const glm::vec2& lo,
                        const glm::vec2& hi, const glm::vec2& uvLo, const glm::vec2& uvHi,
                        const UiTexture* page, std::uint32_t color);
    /// An own-space point on the screen.
    static glm::vec2 ToScreen(const UiDrawContext& context, const RectTransform& rect, const glm::vec2& p);

private:
    glm::vec4 color{1.0f};
    glm::vec4 tint{1.0f};
    bool raycastTarget = true;
};

} // namespace engine
