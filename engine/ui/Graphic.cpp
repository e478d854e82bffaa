/*
 * Shared helpers with which graphics turn their colour and own-space rectangles into draw-list
 * quads. They use the matrix and group alpha left by the last layout, so that has to run before
 * Populate.
 */
#include "engine/ui/Graphic.h"

#include "engine/ui/DrawList.h"
#include "engine/ui/RectTransform.h"

namespace engine {

std::uint32_t Graphic::DrawColor(const RectTransform& rect) const {
    glm::vec4 c = color * tint;
    c.a *= rect.GroupAlpha();
    return DrawList::PackColor(c);
}

// The third component of 1 lets the matrix's translation apply. At scale 2, canvas point (10, 5)
// lands on pixel (20, 10).
glm::vec2 Graphic::ToScreen(const UiDrawContext& context, const RectTransform& rect, const glm::vec2& p) {
    return glm::vec2(rect.ToCanvas() * glm::vec3(p, 1.0f)) * context.scale;
}

void Graphic::AddRect(UiDrawContext& context, const RectTransform& rect, const glm::vec2& lo,
                      const glm::vec2& hi, const glm::vec2& uvLo, const glm::vec2& uvHi,
                      const UiTexture* page, std::uint32_t color) {
    if (hi.x <= lo.x || hi.y <= lo.y) {
        return;
    }
    // Each corner is mapped separately, so a rotated element keeps its shape.
    const glm::vec2 corners[4] = {ToScreen(context, rect, lo), ToScreen(context, rect, {hi.x, lo.y}),
                                  ToScreen(context, rect, hi), ToScreen(context, rect, {lo.x, hi.y})};
    // Texture rows run from the top, so the bottom of the quad takes the larger v.
    const glm::vec2 uvs[4] = {{uvLo.x, uvHi.y}, {uvHi.x, uvHi.y}, {uvHi.x, uvLo.y}, {uvLo.x, uvLo.y}};
    context.drawList.AddQuad(page, corners, uvs, color);
}

} // namespace engine
