/*
 * Turns UTF-8 text into positioned glyph boxes inside a rectangle, choosing a pixel size and line
 * breaks on the way. The text is decoded to code points, each gets a glyph reference at the same
 * index, and the line breaker measures them at a trial size. A size search repeats that measuring,
 * then a last pass at the chosen size fixes the lines and places the glyphs. Measuring and placing
 * must add advances and kerning by the same rule, or aligned lines drift. The working buffers are
 * shared per thread, so layouts on one thread must not nest.
 */
#include "engine/ui/TextLayout.h"

#include "engine/ui/FontLibrary.h"

#include <algorithm>
#include <cmath>

namespace engine {

// Bad input costs one U+FFFD and one byte, and decoding resumes at the very next byte: a truncated
// E2 82 gives two U+FFFD.
void DecodeUtf8(std::string_view text, std::vector<char32_t>& out) {
    out.clear();
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t n = text.size();
    std::size_t i = 0;
    while (i < n) {
        const unsigned char c = s[i];
        int extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
        if (extra < 0) {
            out.push_back(U'\uFFFD');
            ++i;
            continue;
        }
        // The mask keeps the lead byte's payload bits: 0x1F, 0x0F or 0x07 for one, two or three
        // continuation bytes. E2 82 AC builds up as 0x2, 0x82, 0x20AC.
        char32_t cp = extra == 0 ? c : c & (0x3F >> extra);
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            if (i + static_cast<std::size_t>(k) >= n || (s[i + k] & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            cp = (cp << 6) | (s[i + k] & 0x3F);
        }
        if (!ok) {
            out.push_back(U'\uFFFD');
            ++i;
            continue;
        }
        out.push_back(cp);
        i += static_cast<std::size_t>(extra) + 1;
    }
}

namespace {

// A line may break on either side of these characters without a space, except before closing
// punctuation.
bool IsWide(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFFEF) ||
           (c >= 0x20000 && c <= 0x2FFFF);
}

// Newline is not among them: BreakLines takes it as a hard break before any space test.
bool IsSpace(char32_t c) {
    return c == U' ' || c == U'\t' || c == 0x3000;
}

/// Closing punctuation that must not begin a line.
bool IsClosing(char32_t c) {
    return c == U'。' || c == U'、' || c == U'，' || c == U'！' || c == U'？' || c == U'）' || c == U'」' ||
           c == U'ー' || c == U'.' || c == U',' || c == U'!' || c == U'?' || c == U')';
}

// A half-open range of code point indices; the width is in screen pixels, without trailing spaces.
struct Line {
    std::size_t begin;
    std::size_t end;
    float width;
};

/// Per-thread scratch, so a steady frame's layouts allocate nothing.
struct Scratch {
    std::vector<char32_t> codepoints;
    std::vector<GlyphRef> refs;
    std::vector<Line> lines;
};

Scratch& Buffers() {
    thread_local Scratch scratch;
    return scratch;
}

// Kerning pairs a glyph with its predecessor on the same line, so the result depends on where the
// line begins. A character without a glyph takes no width. The placing loop in LayoutText follows
// the same rules.
float Advance(FontLibrary& fonts, const std::vector<GlyphRef>& refs, const std::vector<char32_t>& cps,
              std::size_t i, std::size_t lineBegin, int px) {
    if (!refs[i].Found()) {
        return 0.0f;
    }
    float a = fonts.Glyph(refs[i], px).advance;
    if (i > lineBegin && !IsSpace(cps[i])) {
        a += fonts.Kerning(refs[i - 1], refs[i], px);
    }
    return a;
}

/// Breaks the text into lines at `px`; returns the widest line's width.
float BreakLines(FontLibrary& fonts, const Scratch& s, std::vector<Line>& lines, int px, bool wrap,
                 float maxWidth) {
    lines.clear();
    const auto& cps = s.codepoints;
    const std::size_t n = cps.size();
    float widest = 0.0f;
    std::size_t begin = 0;
    // The inclusive bound gives empty text, and text ending in a newline, a last empty line, so
    // the list never comes back empty.
    while (begin <= n) {
        float x = 0.0f;
        float widthAtBreak = 0.0f;
        std::size_t lastBreak = begin;
        std::size_t i = begin;
        std::size_t end = n;
        // n + 1 means that no line follows.
        std::size_t next = n + 1;
        for (; i < n; ++i) {
            if (cps[i] == U'\n') {
                end = i;
                next = i + 1;
                break;
            }
            // A break may fall before this character; widthAtBreak then holds the width so far,
            // including spaces that are trimmed later.
            if (i > begin && !IsSpace(cps[i]) && !IsClosing(cps[i]) &&
                (IsSpace(cps[i - 1]) || IsWide(cps[i - 1]) || IsWide(cps[i]))) {
                lastBreak = i;
                widthAtBreak = x;
            }
            const float advance = Advance(fonts, s.refs, cps, i, begin, px);
            // A word longer than the line runs on to its end rather than being cut.
            if (wrap && x + advance > maxWidth && lastBreak > begin && !IsSpace(cps[i])) {
                // With advances of 10 and a limit of 35, "ab cd" overflows at c: the cut is at
                // index 3 with width 30, and trimming leaves "ab" at 20. Since lastBreak lies past
                // begin, each wrap moves forward.
                end = lastBreak;
                next = lastBreak;
                x = widthAtBreak;
                break;
            }
            x += advance;
        }
        // Trailing spaces take no room at a line's end.
        std::size_t trimmed = end;
        while (trimmed > begin && IsSpace(cps[trimmed - 1])) {
            --trimmed;
            x -= Advance(fonts, s.refs, cps, trimmed, begin, px);
        }
        lines.push_back({begin, trimmed, std::max(0.0f, x)});
        widest = std::max(widest, x);
        if (next > n) {
            break;
        }
        begin = next;
        // Spaces after a newline stay as indentation: there end equals next - 1, while at a wrap
        // end equals next.
        while (begin < n && IsSpace(cps[begin]) && end != next - 1) {
            ++begin;
        }
    }
    return widest;
}

} // namespace

void LayoutText(FontLibrary& fonts, UiAtlas& atlas, std::string_view text, const TextStyle& style,
                const glm::vec2& box, TextLayoutResult& out, float pixelsPerUnit) {
    Scratch& s = Buffers();
    out.glyphs.clear();
    out.missingGlyphs = 0;
    DecodeUtf8(text, s.codepoints);
    s.refs.clear();
    for (char32_t c : s.codepoints) {
        // Newlines get an empty reference so that refs and codepoints keep the same indices. Tabs
        // and ideographic spaces borrow the plain space's glyph.
        const GlyphRef ref = c == U'\n' ? GlyphRef{} : fonts.Resolve(IsSpace(c) ? U' ' : c);
        if (!ref.Found() && c != U'\n') {
            ++out.missingGlyphs;
        }
        s.refs.push_back(ref);
    }

    // The layout works in screen pixels and hands back canvas units.
    const float scale = std::max(pixelsPerUnit, 1e-3f);
    const glm::vec2 area = box * scale;
    auto pixels = [&](float units) { return std::max(1, static_cast<int>(std::lround(units * scale))); };
    auto linesHeight = [&](int px, std::size_t lines) {
        const LineMetrics m = fonts.Lines(px);
        // Needs at least one line, since the unsigned lines - 1 would wrap around at zero.
        return m.lineHeight * style.lineSpacing * static_cast<float>(lines - 1) + (m.ascender - m.descender);
    };
    auto fits = [&](int px, bool wrap) {
        const float widest = BreakLines(fonts, s, s.lines, px, wrap, area.x);
        return widest <= area.x + 0.5f && linesHeight(px, s.lines.size()) <= area.y + 0.5f;
    };
    // The largest size in [lo, hi] at which the text fits, into `px`; false when none does.
    auto largest = [&](int lo, int hi, bool wrap, int& px) {
        // A binary search, which relies on smaller sizes fitting whenever a larger one does. From
        // 18 to 36 with 25 the largest that fits, it tries 27, 22, 24, 25 and 26. When nothing
        // fits, px is left untouched.
        bool found = false;
        while (lo <= hi) {
            const int mid = (lo + hi) / 2;
            if (fits(mid, wrap)) {
                px = mid;
                found = true;
                lo = mid + 1;
            } else {
                hi = mid - 1;
            }
        }
        return found;
    };
    int px = pixels(style.fontSize);
    bool wrap = style.wrap;
    if (style.bestFit) {
        const int lo = pixels(style.minSize);
        if (!largest(lo, std::max(lo, pixels(style.maxSize)), wrap, px)) {
            px = lo;
        }
    } else if (style.shrinkToFit && area.x > 0.0f && area.y > 0.0f && !fits(px, false)) {
        const int wanted = px;
        // The min keeps the range from inverting when minShrink is above 1.
        const int smallest = std::min(wanted, pixels(style.fontSize * style.minShrink));
        const bool oneLineBox = linesHeight(wanted, 2) > area.y + 0.5f;
        if ((oneLineBox || !wrap) && largest(smallest, wanted, false, px)) {
            // A line can pass the test up to half a pixel too wide; with wrapping left on, the
            // final BreakLines could still split it.
            wrap = false;
        } else if (!wrap || !largest(smallest, wanted, true, px)) {
            px = smallest;
        }
    }
    // The trials overwrote s.lines, so the lines are broken once more at the size and wrapping
    // finally chosen.
    const float widest = BreakLines(fonts, s, s.lines, px, wrap, area.x);
    const LineMetrics m = fonts.Lines(px);
    const float step = m.lineHeight * style.lineSpacing;
    const float height = linesHeight(px, s.lines.size());
    out.fontSize = static_cast<float>(px) / scale;
    out.lineCount = static_cast<int>(s.lines.size());
    out.extent = glm::vec2(widest, height) / scale;
    out.overflows = widest > area.x + 0.5f || height > area.y + 0.5f;

    // The enum runs in rows of three: MiddleRight is 5, which gives column 2 and row 1.
    const int column = static_cast<int>(style.alignment) % 3;
    const int row = static_cast<int>(style.alignment) / 3;
    const float top = row == 0 ? area.y : row == 1 ? (area.y + height) * 0.5f : height;
    float baseline = top - m.ascender;
    for (const Line& line : s.lines) {
        float x = column == 0 ? 0.0f : column == 1 ? (area.x - line.width) * 0.5f : area.x - line.width;
        x = std::round(x);
        const float y = std::round(baseline);
        for (std::size_t i = line.begin; i < line.end; ++i) {
            const GlyphRef ref = s.refs[i];
            if (!ref.Found()) {
                continue;
            }
            if (i > line.begin && !IsSpace(s.codepoints[i])) {
                x += fonts.Kerning(s.refs[i - 1], ref, px);
            }
            GlyphInfo& g = fonts.Glyph(ref, px);
            if (!IsSpace(s.codepoints[i])) {
                // The size search reads metrics alone; glyphs go to the atlas here, at the chosen
                // size.
                fonts.Rasterise(ref, px, g, atlas);
                if (g.width > 0 && g.height > 0) {
                    // Only the glyph's position is rounded; x keeps its fraction, so rounding
                    // errors do not add up along the line.
                    const glm::vec2 lo(std::round(x + g.bearingX),
                                       y + g.bearingY - static_cast<float>(g.height));
                    out.glyphs.push_back(
                        {lo / scale, (lo + glm::vec2(g.width, g.height)) / scale, g.placement});
                }
            }
            x += g.advance;
        }
        baseline -= step;
    }
}

} // namespace engine
