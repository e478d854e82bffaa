/*
 * Steps an index through a fixed list of level names and shows the name at that index. The index
 * must stay between 0 and the last level, since the text lookup does not check it; both buttons
 * clamp to keep it there.
 */
#include "devtools/QualityTab.h"

#include <algorithm>
#include <string>
#include <vector>

#include <imgui.h>

namespace game {

namespace {

// The renderer has one quality so far; the tab steps through whatever levels it offers.
const std::vector<std::string> Levels = {"Default"};

int LastLevel() {
    return static_cast<int>(Levels.size()) - 1;
}

} // namespace

std::string QualityTab::LevelText(const DebugGui& gui) const {
    const bool chinese = gui.Language() == LanguageType::Chinese;
    std::string level = Levels[static_cast<std::size_t>(qualityLevel)];
    // The lowest end is tested first, so with a single level, both lowest and highest, the text is
    // "Default [Lowest]".
    if (qualityLevel == 0) {
        level += chinese ? LowestChinese : LowestEnglish;
    } else if (qualityLevel == LastLevel()) {
        level += chinese ? HighestChinese : HighestEnglish;
    }
    return level;
}

void QualityTab::Draw(DebugGui& gui) {
    const int last = LastLevel();
    gui.Title(64);
    ImGui::BeginChild("Quality", ImVec2(0.0f, 250.0f), true);
    gui.InfoLine(65, LevelText(gui));
    ImGui::EndChild();
    if (gui.Button(gui.Label(66))) {
        // At level 0 this stays 0, so the index cannot turn negative.
        qualityLevel = std::max(qualityLevel - 1, 0);
    }
    ImGui::SameLine();
    if (gui.Button(gui.Label(67))) {
        qualityLevel = std::min(qualityLevel + 1, last);
    }
}

} // namespace game
