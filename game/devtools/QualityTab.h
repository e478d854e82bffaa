#pragma once

#include "devtools/DebugGui.h"

namespace game {

/// The quality tab: the current quality level, with buttons one level lower and one higher.
class QualityTab {
public:
    /// What follows the level's name at the lowest level and at the highest.
    static constexpr const char* Lowest = " [最低]";
    static constexpr const char* Highest = " [最高]";

    /// Draws the tab.
    void Draw(DebugGui& gui);

private:
    int qualityLevel = 0;
};

} // namespace game
