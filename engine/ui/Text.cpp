/*
 * Keeps a string with its style, lays it out when needed and draws the resulting glyphs as atlas
 * quads. Setters that affect glyph placement only mark the layout dirty; `Populate` then calls
 * `Layout`, which reuses the stored result unless something changed, and passes it through
 * `AddGlyphs` for the shadow, the outline and the text itself.
 */
#include "engine/ui/Text.h"

#include "engine/ui/DrawList.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace engine {

void Text::SetText(std::string value) {
    if (value != text) {
        text = std::move(value);
        dirty = true;
    }
}

void Text::SetStyle(const TextStyle& value) {
    if (!(value == style)) {
        style = value;
        dirty = true;
    }
}

void Text::SetFontSize(float size) {
    TextStyle s = style;
    s.fontSize = size;
    SetStyle(s);
}

void Text::SetAlignment(TextAnchor alignment) {
    TextStyle s = style;
    s.alignment = alignment;
    SetStyle(s);
}

// Outline and shadow are applied while drawing and do not move glyphs, so neither setter marks the
// layout dirty.
void Text::SetOutline(const glm::vec4& color, float distance) {
    outlineColor = color;
    outlineDistance = distance;
}

void Text::SetShadow(const glm::vec4& color, const glm::vec2& offset) {
    shadowColor = color;
    shadowOffset = offset;
}

const TextLayoutResult& Text::Layout(FontLibrary& fonts, UiAtlas& atlas, const glm::vec2& box,
                                     float pixelsPerUnit) {
    // The box and scale are compared as well as the flag, because a resized element or canvas
    // needs a new layout without any setter being called.
    if (dirty || box != laidOutBox || pixelsPerUnit != laidOutScale) {
        LayoutText(fonts, atlas, text, style, box, result, pixelsPerUnit);
        laidOutBox = box;
        laidOutScale = pixelsPerUnit;
        dirty = false;
    }
    return result;
}

void Text::AddGlyphs(UiDrawContext& context, const RectTransform& rect, const glm::vec2& offset,
                     std::uint32_t color) const {
    // The offset is added in the element's own space, so shadow and outline turn and scale with
    // it.
    const glm::vec2 origin = rect.LaidOutRect().min + offset;
    for (const PlacedGlyph& g : result.glyphs) {
        AddRect(context, rect, origin + g.lo, origin + g.hi, g.placement.uvMin, g.placement.uvMax,
                g.placement.page, color);
    }
}

void Text::Populate(UiDrawContext& context, const RectTransform& rect) {
    Layout(context.fonts, context.atlas, rect.LaidOutRect().size, context.scale);
    // Shadow and outline keep their own colours but fade with the text, so they take only the
    // alpha of colour, tint and groups.
    const float alpha = Color().a * Tint().a * rect.GroupAlpha();
    if (alpha <= 0.0f || result.glyphs.empty()) {
        return;
    }
    // Shadow and outline are added before the glyphs so that the text ends up on top.
    if (shadowOffset != glm::vec2(0.0f)) {
        AddGlyphs(context, rect, shadowOffset,
                  DrawList::PackColor({glm::vec3(shadowColor), shadowColor.a * alpha}));
    }
    if (outlineDistance > 0.0f) {
        const std::uint32_t c = DrawList::PackColor({glm::vec3(outlineColor), outlineColor.a * alpha});
        // The outline thins with a shrunk text and keeps to whole screen pixels, never more than asked
        // (at least one): copies on the glyphs' own pixel grid that do not fill the strokes' gaps keep
        // small Chinese and Japanese text crisp.
        const float scale = std::max(context.scale, 1e-3f);
        const float shrink = style.fontSize > 0.0f ? result.fontSize / style.fontSize : 1.0f;
        // Distance 2 on text shrunk from 40 to 20 at scale 1.5 gives 1.5, floored to 1 pixel. The
        // 0.01 stops a product just under a whole number from losing a pixel to rounding.
        const float pixels = std::max(1.0f, std::floor(outlineDistance * shrink * scale + 0.01f));
        const float d = pixels / scale;
        // Diagonal copies are pulled in to lie about as far out as the straight ones, again in
        // whole pixels: 3 pixels give 2.12, rounded to 2 on each axis.
        const float k = std::round(pixels * 0.7071f) / scale;
        for (const glm::vec2 o : {glm::vec2(d, 0), glm::vec2(-d, 0), glm::vec2(0, d), glm::vec2(0, -d),
                                  glm::vec2(k, k), glm::vec2(-k, k), glm::vec2(k, -k), glm::vec2(-k, -k)}) {
            AddGlyphs(context, rect, o, c);
        }
    }
    AddGlyphs(context, rect, glm::vec2(0.0f), DrawColor(rect));
}

} // namespace engine
