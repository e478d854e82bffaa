#pragma once

#include "devtools/DebugGui.h"

#include <string>

namespace game {

/// The quality tab: the current quality level, with buttons one level lower and one higher.
class QualityTab {
public:
    /// What follows the level's name at the lowest level and at the highest, by the labels' language.
    static constexpr const char* LowestChinese = " [最低]";
    static constexpr const char* HighestChinese = " [最高]";
    static constexpr const char* LowestEnglish = " [Lowest]";
    static constexpr const char* HighestEnglish = " [Highest]";

    /// Draws the tab.
    void Draw(DebugGui& gui);
    /// The current level's name, followed by " [Lowest]" or " [Highest]" at the ends of the range, in
    /// the labels' language.
    std::string LevelText(const DebugGui& gui) const;

private:
    int qualityLevel = 0;
};

} // namespace game
