/*
 * Lays out real strings with real fonts and checks the numbers that come back: glyph and line
 * counts, chosen font size, edges and error reports. The fixture tests call LayoutText through a
 * shared helper and read the shared result, which the next layout replaces, so a value needed
 * later is copied out first. The later tests bring their own font chain, or put a Text component
 * into a scene and read the draw list UISystem builds. Measurements depend on the installed fonts,
 * so most bounds are ranges rather than exact numbers.
 */
#include "UiTestScene.h"

#include "support/LogCapture.h"

#include "engine/ui/FontLibrary.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextLayout.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace engine {
namespace {

/// Non-space characters of a UTF-8 text.
int VisibleCharacters(const std::string& text) {
    // Counts code points rather than bytes, so a three-byte Chinese character counts once. Spaces
    // and newlines are left out because the layout places no glyph for them, which makes this
    // number comparable with result.glyphs.size().
    std::vector<char32_t> cps;
    DecodeUtf8(text, cps);
    return static_cast<int>(
        std::count_if(cps.begin(), cps.end(), [](char32_t c) { return c != U' ' && c != U'\n'; }));
}

// Each TEST_F gets a new fixture object, so the font library starts with nothing rasterised. The
// tests that count rasterised glyphs, or expect a size not to have been drawn yet, rely on that.
class UiTextTest : public testing::Test {
protected:
    FontLibrary fonts;
    UiAtlas atlas;
    TextLayoutResult result;

    void Layout(const std::string& text, const TextStyle& style, glm::vec2 box) {
        LayoutText(fonts, atlas, text, style, box, result);
    }
};

TEST_F(UiTextTest, LatinChineseAndJapaneseAllFindTheirGlyphs) {
    // An assertion that stops the test, because the face numbers 0 and 1 checked at the end mean
    // nothing unless both fonts loaded.
    ASSERT_EQ(fonts.FaceCount(), 2) << "DejaVu Sans and Droid Sans Fallback are installed by the bootstrap";
    const std::string texts[] = {"Level Up! Choose a skill", "升级！选择一项技能",
                                 "レベルアップ！スキルを選んでください", "Mixed 混合 テキスト"};
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        // A box 2000 units wide holds each text on one line, so the line count of 1 below is not
        // disturbed by wrapping.
        Layout(text, {}, {2000, 200});
        EXPECT_EQ(result.missingGlyphs, 0);
        EXPECT_EQ(static_cast<int>(result.glyphs.size()), VisibleCharacters(text));
        EXPECT_EQ(result.lineCount, 1);
    }
    EXPECT_EQ(fonts.Resolve(U'A').face, 0) << "Latin comes from the first face";
    EXPECT_EQ(fonts.Resolve(U'技').face, 1) << "CJK falls back to the second";
}

TEST_F(UiTextTest, WrapsLatinAtSpacesAndChineseAndJapaneseBetweenCharacters) {
    struct WrapCase {
        std::string text;
        float width;
    };
    // A full-width character is about as wide as the font size, so at 40 units ten fit in 400. The
    // Chinese text has 21 characters and the Japanese 22, which is why at least three lines are
    // expected. The box is 1000 high, so height gives no cause to shrink.
    const WrapCase cases[] = {
        {"The balloons are coming, pop them all before they reach you", 400},
        {"气球来了，在它们碰到你之前把它们全部戳破吧", 400},
        {"風船がやってくる。届く前に全部割ってしまおう", 400},
    };
    TextStyle style;
    style.fontSize = 40;
    style.alignment = TextAnchor::UpperLeft;
    for (const WrapCase& c : cases) {
        SCOPED_TRACE(c.text);
        Layout(c.text, style, {c.width, 1000});
        EXPECT_GE(result.lineCount, 3);
        EXPECT_EQ(result.missingGlyphs, 0);
        EXPECT_EQ(static_cast<int>(result.glyphs.size()), VisibleCharacters(c.text)) << "no character lost";
        for (const PlacedGlyph& g : result.glyphs) {
            // Two units of slack on either side, since a glyph's drawn edge can lie slightly
            // outside the space its advance reserves.
            EXPECT_LE(g.hi.x, c.width + 2.0f);
            EXPECT_GE(g.lo.x, -2.0f);
        }
    }
    Layout("pop them", style, {400, 200});
    EXPECT_EQ(result.lineCount, 1);
    style.wrap = false;
    Layout(cases[0].text, style, {400, 1000});
    EXPECT_EQ(result.lineCount, 1) << "without wrapping the line runs on";
    // Wrapping is still off here, so the three lines come from the newlines alone.
    Layout("one\ntwo\nthree", style, {400, 1000});
    EXPECT_EQ(result.lineCount, 3);
}

TEST_F(UiTextTest, AlignmentPlacesLinesInTheBox) {
    TextStyle style;
    style.fontSize = 40;
    const glm::vec2 box(600, 300);
    // Finds the box around the drawn glyphs of the latest layout. Both corners start far out on
    // the wrong side, so the first glyph replaces them. It reads result when called, so it has to
    // run after each Layout.
    auto extent = [&] {
        glm::vec2 lo(1e9f);
        glm::vec2 hi(-1e9f);
        for (const PlacedGlyph& g : result.glyphs) {
            lo = glm::min(lo, g.lo);
            hi = glm::max(hi, g.hi);
        }
        return std::pair(lo, hi);
    };
    style.alignment = TextAnchor::UpperLeft;
    Layout("Score", style, box);
    auto [lo, hi] = extent();
    EXPECT_LT(lo.x, 6);
    // The y axis points up: text at the top of a box 300 high must reach above 280, and text at
    // the bottom must start below 20.
    EXPECT_GT(hi.y, box.y - 20);
    style.alignment = TextAnchor::LowerRight;
    Layout("Score", style, box);
    std::tie(lo, hi) = extent();
    EXPECT_GT(hi.x, box.x - 6);
    EXPECT_LT(lo.y, 20);
    style.alignment = TextAnchor::MiddleCenter;
    Layout("Score", style, box);
    std::tie(lo, hi) = extent();
    EXPECT_NEAR((lo.x + hi.x) * 0.5f, box.x * 0.5f, 4);
    // The vertical tolerance is wider than the horizontal one because this measures drawn shapes.
    // "Score" has no descenders, so its middle need not be the middle of its line.
    EXPECT_NEAR((lo.y + hi.y) * 0.5f, box.y * 0.5f, 12);
}

TEST_F(UiTextTest, BestFitPicksTheLargestSizeThatFits) {
    TextStyle style;
    // No fontSize is set: the size is searched for between minSize and maxSize, and the one chosen
    // is read back from result.fontSize.
    style.bestFit = true;
    style.minSize = 10;
    style.maxSize = 120;
    Layout("Revive", style, {600, 300});
    // Copied because the next Layout overwrites result, and the longer text must come out smaller
    // than this.
    const float big = result.fontSize;
    EXPECT_GT(big, 60);
    EXPECT_LE(result.extent.x, 600.5f);
    Layout("Revive and keep your score", style, {600, 300});
    EXPECT_LT(result.fontSize, big);
    EXPECT_LE(result.extent.x, 600.5f);
    EXPECT_LE(result.extent.y, 300.5f);
}

/// The words of a layout's lines, in order, one string per line (spaces dropped).
std::vector<std::string> LinesOf(const TextLayoutResult& result, const std::string& text) {
    // Walks characters and glyphs side by side, taking one glyph for each character that is not a
    // space. This needs glyphs in text order, exactly one per such character, and a text without
    // newlines.
    std::vector<char32_t> cps;
    DecodeUtf8(text, cps);
    std::vector<std::string> lines;
    float lastY = 1e9f;
    std::size_t glyph = 0;
    for (char32_t c : cps) {
        if (c == U' ') {
            continue;
        }
        const float y = result.glyphs[glyph++].lo.y;
        // Glyphs of one line differ by their bearings only; a new line starts a line height lower.
        if (lines.empty() || y < lastY - result.fontSize * 0.6f) {
            lines.emplace_back();
            // Keeps the height of the line's first glyph, not of the previous one. At font size 40
            // a glyph must sit more than 24 units below it to open a new line, so smaller
            // differences between letters don't split a line.
            lastY = y;
        }
        // Anything outside ASCII becomes one '?', so "COMPÉTENCE" is expected as "COMP?TENCE" in
        // the cases below.
        lines.back() += static_cast<char>(c < 0x80 ? c : '?');
    }
    return lines;
}

TEST_F(UiTextTest, LabelsShrinkToTheirBoxAndNeverBreakAWord) {
    struct FitCase {
        std::string text;
        glm::vec2 box;
        // The size asked for. Each case is too wide at it, so the resulting size must be strictly
        // smaller.
        float fontSize;
        std::vector<std::string> lines;
    };
    // Button labels and banners of the game's windows, in the languages whose words run longest.
    const FitCase cases[] = {
        {"EINSTELLUNGEN", {300, 110}, 63, {"EINSTELLUNGEN"}},
        {"WIEDERBELEBEN", {320, 110}, 63, {"WIEDERBELEBEN"}},
        {"STUFE 0", {120, 50}, 40, {"STUFE0"}},
        {"PANTALLA COMPLETA", {420, 100}, 50, {"PANTALLACOMPLETA"}},
        {"CHOISISSEZ UNE COMPÉTENCE DE DÉPART", {760, 110}, 56, {"CHOISISSEZUNECOMP?TENCEDED?PART"}},
        {"STUFE 0", {80, 200}, 40, {"STUFE", "0"}},
    };
    // The two "STUFE 0" cases differ only in their box: 120 by 50 keeps one line, while 80 by 200
    // has the height to break at the space and still has to shrink.
    for (const FitCase& c : cases) {
        SCOPED_TRACE(c.text);
        TextStyle style;
        style.fontSize = c.fontSize;
        Layout(c.text, style, c.box);
        EXPECT_EQ(LinesOf(result, c.text), c.lines);
        EXPECT_LT(result.fontSize, c.fontSize) << "too wide at its size: it shrinks";
        // minShrink is a fraction of the requested size and sets the floor for shrinking.
        EXPECT_GE(result.fontSize, c.fontSize * style.minShrink);
        EXPECT_FALSE(result.overflows);
        for (const PlacedGlyph& g : result.glyphs) {
            EXPECT_GE(g.lo.x, -1.0f);
            EXPECT_LE(g.hi.x, c.box.x + 1.0f);
            EXPECT_GE(g.lo.y, -1.0f);
            EXPECT_LE(g.hi.y, c.box.y + 1.0f) << "no line rides over the box's top";
        }
    }
}

TEST_F(UiTextTest, ATallBoxWrapsBetweenWordsAtFullSizeBeforeShrinking) {
    TextStyle style;
    style.fontSize = 38;
    const std::string text = "Throws three daggers in a fan at the nearest balloons";
    // At 38 the sentence is too wide for 560, but 130 units of height take two lines. Wrapping
    // therefore solves it, and the size must come back exactly as asked.
    Layout(text, style, {560, 130});
    EXPECT_EQ(result.fontSize, 38);
    EXPECT_EQ(result.lineCount, 2);
    EXPECT_FALSE(result.overflows);

    Layout("升级！选择一项技能升级！选择一项技能", style, {300, 200});
    EXPECT_EQ(result.fontSize, 38) << "Chinese wraps between characters at its size";
    EXPECT_GE(result.lineCount, 2);
    EXPECT_FALSE(result.overflows);
}

TEST_F(UiTextTest, OverflowAndMissingGlyphsAreReported) {
    TextStyle style;
    style.fontSize = 40;
    Layout("EINSTELLUNGEN", style, {100, 60});
    EXPECT_TRUE(result.overflows) << "one word wider than its box even at the smallest size";
    EXPECT_EQ(result.lineCount, 1) << "the word is not cut";
    // Half of the 40 asked for: shrinking stops at this floor although the word is still wider
    // than 100.
    EXPECT_EQ(result.fontSize, 20);
    EXPECT_EQ(result.missingGlyphs, 0);

    style.shrinkToFit = false;
    // Without shrinking the size stays at 40, so the excess shows in the height. The overflow flag
    // thus covers both directions.
    Layout("PANTALLA COMPLETA", style, {420, 60});
    EXPECT_EQ(result.fontSize, 40);
    EXPECT_TRUE(result.overflows) << "wrapped into two lines, taller than the box";

    style.shrinkToFit = true;
    Layout("OK \xEE\x80\x80", style, {400, 100});
    EXPECT_FALSE(result.overflows);
    // A missing glyph is counted separately and does not set the overflow flag.
    EXPECT_EQ(result.missingGlyphs, 1) << "a private-use character no font has";

    // A zero box means no limit here, not a box that nothing fits into; otherwise the size would
    // drop to its floor.
    Layout("Score", style, {0, 0});
    EXPECT_EQ(result.fontSize, 40) << "a label without a box keeps its size";
}

TEST_F(UiTextTest, SmallTextIsSetInWholeScreenPixelsOfAScaledCanvas) {
    TextStyle style;
    style.fontSize = 28;
    style.alignment = TextAnchor::UpperLeft;
    // Half a pixel per canvas unit: 28 units are set as 14-pixel glyphs, not 28-pixel ones squeezed.
    LayoutText(fonts, atlas, "等级 3", style, {300, 60}, result, 0.5f);
    // Three glyphs for four characters, since the space has none.
    ASSERT_EQ(result.glyphs.size(), 3u);
    // The reported size stays in canvas units even though the glyphs are drawn at 28 * 0.5 = 14
    // pixels.
    EXPECT_EQ(result.fontSize, 28);
    EXPECT_TRUE(fonts.Glyph(fonts.Resolve(U'等'), 14).rasterised);
    EXPECT_FALSE(fonts.Glyph(fonts.Resolve(U'等'), 28).rasterised);
    for (const PlacedGlyph& g : result.glyphs) {
        for (const float v : {g.lo.x, g.lo.y, g.hi.x, g.hi.y}) {
            // Multiplying by 0.5 turns canvas units into screen pixels. An edge at 7 units would
            // be pixel 3.5 and fail; one at 8 is pixel 4 and passes.
            EXPECT_FLOAT_EQ(v * 0.5f, std::round(v * 0.5f)) << "on the screen's pixel grid";
        }
    }
}

TEST_F(UiTextTest, KerningPullsPairsTogether) {
    TextStyle style;
    style.fontSize = 64;
    style.wrap = false;
    style.alignment = TextAnchor::UpperLeft;
    Layout("AV", style, {1000, 200});
    // Without kerning, the left edges of two glyphs with similar bearings lie about one advance
    // apart. A gap at least half a unit smaller than A's advance shows the pair was pulled
    // together.
    const float kerned = result.glyphs[1].lo.x - result.glyphs[0].lo.x;
    const GlyphInfo& a = fonts.Glyph(fonts.Resolve(U'A'), 64);
    EXPECT_LT(kerned, a.advance - 0.5f);
}

TEST_F(UiTextTest, GlyphsAreRasterisedOnce) {
    Layout("Hello 你好 こんにちは", {}, {2000, 200});
    const auto first = fonts.RasterisedCount();
    EXPECT_GT(first, 0);
    Layout("Hello 你好 こんにちは", {}, {2000, 200});
    // The other box makes this a different layout, but the letters are already drawn at this size.
    // The count would rise if "Hello" had to shrink here, because every size has its own bitmaps.
    Layout("Hello", {}, {300, 200});
    EXPECT_EQ(fonts.RasterisedCount(), first);
}

TEST(UiFonts, AMissingFontIsNamedWithItsPackageAndTheChainGoesOn) {
    // Created before the fonts, because the error is logged while FontLibrary is being
    // constructed.
    testsupport::LogCapture log;
    FontLibrary fonts({{"NoSuchFont-Regular.ttf", "fonts-nosuch"}, {"DejaVuSans.ttf", "fonts-dejavu-core"}});
    EXPECT_EQ(fonts.FaceCount(), 1);
    const auto errors = log.Messages(LogType::Error);
    // Exactly one error, so the font that does load logs none. Stopping here on a mismatch also
    // protects errors[0] below.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("NoSuchFont-Regular.ttf"), std::string::npos);
    EXPECT_NE(errors[0].find("fonts-nosuch"), std::string::npos);
    EXPECT_TRUE(fonts.Resolve(U'A').Found());
    EXPECT_FALSE(fonts.Resolve(U'技').Found()) << "DejaVu has no Chinese";
    UiAtlas atlas;
    TextLayoutResult result;
    LayoutText(fonts, atlas, "A技", {}, {500, 100}, result);
    EXPECT_EQ(result.missingGlyphs, 1);
}

TEST(UiTextComponent, RelaysOutOnlyWhenSomethingChanged) {
    testsupport::UiTestScene ui;
    Canvas& canvas = ui.AddCanvas("Canvas", 0);
    RectTransform& rect = ui.AddRect("Label", canvas, {0.5f, 0.5f}, {500, 100});
    Text& text = rect.GetSceneObject().AddComponent<Text>();
    text.SetText("Coins");
    UISystem& system = UISystem::Current();
    system.BuildDrawList();
    // A glyph is one quad of two triangles, six indices: "Coins" gives 30 indices, or 5 quads.
    // With the outline there are 45 quads.
    const std::size_t quads = system.LastDrawList().Indices().size() / 6;
    EXPECT_EQ(quads, 5u);
    text.SetOutline({0, 0, 0, 1}, 2);
    system.BuildDrawList();
    EXPECT_EQ(system.LastDrawList().Indices().size() / 6, 5u * 9u) << "eight outline copies and the text";
    text.SetText("Coins!");
    system.BuildDrawList();
    // Read after BuildDrawList, which is what brings the component's layout up to date with the
    // new text.
    EXPECT_EQ(text.Result().glyphs.size(), 6u);
}

TEST(UiTextComponent, TheOutlineThinsWithAShrunkTextToWholePixels) {
    testsupport::UiTestScene ui(540, 960);
    Canvas& canvas = ui.AddCanvas("Canvas", 0);
    // So wide that only the height can limit the size, which lets the later height change control
    // the shrinking.
    RectTransform& rect = ui.AddRect("Label", canvas, {0.5f, 0.5f}, {2000, 100});
    Text& text = rect.GetSceneObject().AddComponent<Text>();
    text.SetText("I");
    text.SetFontSize(80);
    text.SetOutline({0, 0, 0, 1}, 6);
    UISystem& system = UISystem::Current();
    // The outline's first copy is shifted right of the glyph drawn last, in screen pixels.
    auto outlineShift = [&] {
        const DrawList& list = system.BuildDrawList();
        const auto& v = list.Vertices();
        // EXPECT rather than ASSERT, because ASSERT returns without a value and this lambda has to
        // return a float.
        EXPECT_EQ(v.size(), 4u * 9u);
        // Index 0 is the first corner of the first outline copy and size - 4 the same corner of
        // the last quad, the text itself. For one letter that is vertex 0 against vertex 32, so
        // the glyph's shape cancels out and only the shift remains.
        return v[0].position.x - v[v.size() - 4].position.x;
    };
    EXPECT_FLOAT_EQ(outlineShift(), 3.0f) << "6 units at half a pixel each";
    // At 47 units high the text drops from 80 to 40, and the outline shrinks by the same ratio,
    // from 6 units to 3. The leftover half pixel is dropped, not rounded up.
    rect.SetSizeDelta({2000, 47});
    EXPECT_FLOAT_EQ(outlineShift(), 1.0f) << "half the size: 1.5 pixels, one whole pixel";
    EXPECT_FLOAT_EQ(text.Result().fontSize, 40.0f);
}

} // namespace
} // namespace engine
