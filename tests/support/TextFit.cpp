#include "support/TextFit.h"

#include "engine/core/Format.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/UISystem.h"

#include <glm/common.hpp>

#include <algorithm>
#include <sstream>

namespace testsupport {

namespace {

// Characters of the scripts the layout may break between (CJK and the Japanese kana).
bool BreaksBetweenCharacters(char32_t c) {
    return c >= 0x2E80;
}

// A latin text broken into more lines than it has words broke inside one.
bool BreaksInsideAWord(const std::string& text, int lineCount) {
    std::vector<char32_t> points;
    engine::DecodeUtf8(text, points);
    if (std::any_of(points.begin(), points.end(), BreaksBetweenCharacters)) {
        return false;
    }
    std::istringstream words(text);
    int count = 0;
    for (std::string word; words >> word;) {
        ++count;
    }
    return lineCount > count;
}

} // namespace

std::string TextFault(engine::Text& label) {
    const auto* rect = label.GetSceneObject().GetComponent<engine::RectTransform>();
    if (rect == nullptr) {
        return "has no box";
    }
    engine::UISystem& ui = engine::UISystem::Current();
    const glm::vec2 box = rect->LaidOutRect().size;
    const engine::TextLayoutResult& layout = label.Layout(ui.Fonts(), ui.Atlas(), box);
    // A glyph's ink may lean a unit or so past its pen position (a "T" at the left edge): that is no
    // overflow a player sees.
    constexpr float slack = 2.0f;
    if (layout.missingGlyphs > 0) {
        return engine::Format("misses {0} glyphs", layout.missingGlyphs);
    }
    if (layout.overflows) {
        return "overflows its box, as the layout reports";
    }
    glm::vec2 lo(0.0f);
    glm::vec2 hi(0.0f);
    for (const engine::PlacedGlyph& glyph : layout.glyphs) {
        lo = glm::min(lo, glyph.lo);
        hi = glm::max(hi, glyph.hi);
    }
    if (lo.x < -slack || lo.y < -slack || hi.x > box.x + slack || hi.y > box.y + slack) {
        return engine::Format(
            "overflows: glyphs from ({0:F0}, {1:F0}) to ({2:F0}, {3:F0}) in a box of {4:F0} x "
            "{5:F0}",
            lo.x, lo.y, hi.x, hi.y, box.x, box.y);
    }
    if (BreaksInsideAWord(label.GetText(), layout.lineCount)) {
        return engine::Format("breaks inside a word ({0} lines)", layout.lineCount);
    }
    return {};
}

std::vector<std::string> TextFaults(const engine::SceneObject& root) {
    std::vector<engine::Text*> labels;
    root.GetComponentsInChildren(labels);
    std::vector<std::string> faults;
    for (engine::Text* label : labels) {
        if (!label->IsActiveAndEnabled() || label->GetText().empty()) {
            continue;
        }
        if (const std::string fault = TextFault(*label); !fault.empty()) {
            faults.push_back(label->GetSceneObject().Name() + " \"" + label->GetText() + "\" " + fault);
        }
    }
    return faults;
}

} // namespace testsupport
