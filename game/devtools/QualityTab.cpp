#include "devtools/QualityTab.h"

#include <algorithm>
#include <string>
#include <vector>

#include <imgui.h>

namespace game {

void QualityTab::Draw(DebugGui& gui) {
    // The renderer has one quality so far; the tab steps through whatever levels it offers.
    static const std::vector<std::string> kLevels = {"Default"};
    const int last = static_cast<int>(kLevels.size()) - 1;
    qualityLevel = std::clamp(qualityLevel, 0, last);
    gui.Title(64);
    ImGui::BeginChild("Quality", ImVec2(0.0f, 250.0f), true);
    std::string level = kLevels[static_cast<std::size_t>(qualityLevel)];
    if (qualityLevel == 0) {
        level += Lowest;
    } else if (qualityLevel == last) {
        level += Highest;
    }
    gui.InfoLine(65, level);
    ImGui::EndChild();
    if (gui.Button(gui.Label(66))) {
        qualityLevel = std::max(qualityLevel - 1, 0);
    }
    ImGui::SameLine();
    if (gui.Button(gui.Label(67))) {
        qualityLevel = std::min(qualityLevel + 1, last);
    }
}

} // namespace game
