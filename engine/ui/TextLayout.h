#pragma once

#include "engine/ui/UiAtlas.h"

#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

namespace engine {

class FontLibrary;

/// Where lines sit in a text box: vertically upper, middle or lower; horizontally left, centre, right.
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

/// How a text is set.
struct TextStyle {
    /// Size in canvas units (pixels of the glyphs).
    float fontSize = 36.0f;
    TextAnchor alignment = TextAnchor::MiddleCenter;
    /// Breaks lines at spaces, and between Chinese and Japanese characters, to stay inside the box; a
    /// Latin word is never broken (a word wider than the box overflows it).
    bool wrap = true;
    /// A text that does not fit its box at `fontSize` is set smaller, down to `minShrink` x `fontSize`:
    /// in a box one line tall it keeps to its own lines while shrinking can make them fit, and wraps only
    /// below that; in a taller box it wraps at the largest size that fits. A box of zero width or height
    /// is no box: the text keeps its size.
    bool shrinkToFit = true;
    float minShrink = 0.5f;
    /// Picks the largest size from `minSize` to `maxSize` at which the text fits the box.
    bool bestFit = false;
    float minSize = 10.0f;
    float maxSize = 72.0f;
    /// Multiplies the font's line height.
    float lineSpacing = 1.0f;

    friend bool operator==(const TextStyle&, const TextStyle&) = default;
};

/// One glyph of a laid-out text: its box relative to the text box's bottom-left corner, and its image.
struct PlacedGlyph {
    glm::vec2 lo;
    glm::vec2 hi;
    AtlasPlacement placement;
};

/// A text laid out in a box.
struct TextLayoutResult {
    std::vector<PlacedGlyph> glyphs;
    /// Characters no face of the chain has (left out).
    int missingGlyphs = 0;
    int lineCount = 0;
    /// The size used (the best fit or the shrunk size when asked for).
    float fontSize = 0.0f;
    /// Width of the widest line and height of all lines.
    glm::vec2 extent{0.0f};
    /// The lines are wider or taller than the box even at the size used.
    bool overflows = false;
};

/// Lays out UTF-8 `text` in a `box`-sized rectangle with `style`, rasterising the glyphs it uses.
/// Sizes and the result are in canvas units; the glyphs are rasterised and placed on whole pixels of a
/// screen with `pixelsPerUnit` pixels per unit, so small text stays sharp on a scaled canvas. Kerning
/// applies between glyphs of one face. `out` keeps its capacity.
void LayoutText(FontLibrary& fonts, UiAtlas& atlas, std::string_view text, const TextStyle& style,
                const glm::vec2& box, TextLayoutResult& out, float pixelsPerUnit = 1.0f);

/// The code points of UTF-8 text; malformed bytes become U+FFFD.
void DecodeUtf8(std::string_view text, std::vector<char32_t>& out);

} // namespace engine
