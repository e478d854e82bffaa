#pragma once

#include "engine/ui/Graphic.h"
#include "engine/ui/TextLayout.h"

#include <string>

namespace engine {

/// A text label: UTF-8 text set in the element's rectangle with the UI's font chain. By default a text
/// too big for its rectangle shrinks, then wraps between words (`TextStyle::shrinkToFit`). The layout is
/// redone only when the text, the style, the rectangle's size or the screen's scale change. An outline
/// (eight offset copies, thinned with the text when it shrinks) or a drop shadow keeps labels readable
/// over the arena.
class Text : public Cloneable<Text, Graphic> {
public:
    Text() { SetRaycastTarget(false); }

    const std::string& GetText() const { return text; }
    void SetText(std::string value);
    const TextStyle& Style() const { return style; }
    void SetStyle(const TextStyle& value);
    void SetFontSize(float size);
    void SetAlignment(TextAnchor alignment);

    /// An outline of `distance` canvas units at the style's size in `outlineColor`; distance 0 turns it
    /// off.
    void SetOutline(const glm::vec4& outlineColor, float distance);
    /// A drop shadow at `offset` in `shadowColor`; a zero offset turns it off.
    void SetShadow(const glm::vec4& shadowColor, const glm::vec2& offset);

    /// Lays the text out now if anything changed (the draw does this itself), for a screen of
    /// `pixelsPerUnit` pixels per canvas unit.
    const TextLayoutResult& Layout(FontLibrary& fonts, UiAtlas& atlas, const glm::vec2& box,
                                   float pixelsPerUnit = 1.0f);
    /// The last layout.
    const TextLayoutResult& Result() const { return result; }
    /// Whether the last layout's lines run out of the rectangle even at the smallest size allowed.
    bool Overflows() const { return result.overflows; }
    /// Characters of the last layout that no font of the chain has.
    int MissingGlyphs() const { return result.missingGlyphs; }

    void Populate(UiDrawContext& context, const RectTransform& rect) override;

private:
    void AddGlyphs(UiDrawContext& context, const RectTransform& rect, const glm::vec2& offset,
                   std::uint32_t color) const;

    std::string text;
    TextStyle style;
    glm::vec4 outlineColor{0.0f, 0.0f, 0.0f, 1.0f};
    float outlineDistance = 0.0f;
    glm::vec4 shadowColor{0.0f, 0.0f, 0.0f, 0.5f};
    glm::vec2 shadowOffset{0.0f};
    TextLayoutResult result;
    glm::vec2 laidOutBox{-1.0f};
    float laidOutScale = 0.0f;
    bool dirty = true;
};

} // namespace engine
