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
    /// Breaks lines at spaces, and between Chinese and Japanese characters, to stay inside the box.
    bool wrap = true;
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
    /// The size used (the best fit when asked for).
    float fontSize = 0.0f;
    /// Width of the widest line and height of all lines.
    glm::vec2 extent{0.0f};
};

/// Lays out UTF-8 `text` in a `box`-sized rectangle with `style`, rasterising the glyphs it uses.
/// Kerning applies between glyphs of one face. `out` keeps its capacity.
void LayoutText(FontLibrary& fonts, UiAtlas& atlas, std::string_view text, const TextStyle& style,
                const glm::vec2& box, TextLayoutResult& out);

/// The code points of UTF-8 text; malformed bytes become U+FFFD.
void DecodeUtf8(std::string_view text, std::vector<char32_t>& out);

} // namespace engine
