/*
 * Keeps a label's string and style, lays them out on demand and adds the glyphs as rectangles to
 * the draw context. Setters that affect glyph positions mark the layout dirty; Populate calls
 * Layout, which redoes the work only then or for a new box size. AddGlyphs then reuses the one
 * cached result for the shadow, the outline and the text.
 */
#include "engine/ui/Text.h"

#include "engine/ui/DrawList.h"
#include "engine/ui/RectTransform.h"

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
    // Goes through SetStyle, so setting the size already in use does not force a new layout.
    TextStyle s = style;
    s.fontSize = size;
    SetStyle(s);
}

void Text::SetAlignment(TextAnchor alignment) {
    TextStyle s = style;
    s.alignment = alignment;
    SetStyle(s);
}

void Text::SetOutline(const glm::vec4& color, float distance) {
    // Colours and offsets only matter while drawing, so the layout stays valid.
    outlineColor = color;
    outlineDistance = distance;
}

void Text::SetShadow(const glm::vec4& color, const glm::vec2& offset) {
    shadowColor = color;
    shadowOffset = offset;
}

const TextLayoutResult& Text::Layout(FontLibrary& fonts, UiAtlas& atlas, const glm::vec2& box) {
    if (dirty || box != laidOutBox) {
        LayoutText(fonts, atlas, text, style, box, result);
        laidOutBox = box;
        dirty = false;
    }
    return result;
}

void Text::AddGlyphs(UiDrawContext& context, const RectTransform& rect, const glm::vec2& offset,
                     std::uint32_t color) const {
    const glm::vec2 origin = rect.LaidOutRect().min + offset;
    for (const PlacedGlyph& g : result.glyphs) {
        AddRect(context, rect, origin + g.lo, origin + g.hi, g.placement.uvMin, g.placement.uvMax,
                g.placement.page, color);
    }
}

void Text::Populate(UiDrawContext& context, const RectTransform& rect) {
    Layout(context.fonts, context.atlas, rect.LaidOutRect().size);
    // Taken after Layout, so Result() is up to date even for a fully faded label.
    const float alpha = Color().a * Tint().a * rect.GroupAlpha();
    if (alpha <= 0.0f || result.glyphs.empty()) {
        return;
    }
    if (shadowOffset != glm::vec2(0.0f)) {
        AddGlyphs(context, rect, shadowOffset,
                  DrawList::PackColor({glm::vec3(shadowColor), shadowColor.a * alpha}));
    }
    if (outlineDistance > 0.0f) {
        const std::uint32_t c = DrawList::PackColor({glm::vec3(outlineColor), outlineColor.a * alpha});
        const float d = outlineDistance;
        // 0.7071 is about 1/√2, which puts the diagonal copies at the same distance as the
        // straight ones: for d = 2, k is about 1.41 on both axes.
        const float k = d * 0.7071f;
        for (const glm::vec2 o : {glm::vec2(d, 0), glm::vec2(-d, 0), glm::vec2(0, d), glm::vec2(0, -d),
                                  glm::vec2(k, k), glm::vec2(-k, k), glm::vec2(k, -k), glm::vec2(-k, -k)}) {
            AddGlyphs(context, rect, o, c);
        }
    }
    // Added last so that the text lies over its shadow and outline.
    AddGlyphs(context, rect, glm::vec2(0.0f), DrawColor(rect));
}

} // namespace engine
