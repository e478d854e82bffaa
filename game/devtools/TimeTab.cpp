/*
 * Shows the clock, the running time and the time scale, then offers a row of fixed scale factors.
 * A pressed button sets the engine's scale directly, and the text above follows on the next draw.
 */
#include "devtools/TimeTab.h"

#include "devtools/LocalTimeText.h"

#include "engine/core/Time.h"

#include <cstdint>
#include <cstdio>

#include <imgui.h>

namespace game {

void DrawTimeTab(DebugGui& gui) {
    gui.Title(68);
    ImGui::BeginChild("Time", ImVec2(0.0f, 250.0f), true);
    gui.InfoLine(69, LocalTimeText("%Y/%m/%d %H:%M:%S"));
    // The cast drops the fraction: 75.9 seconds shows as "75".
    gui.InfoLine(70, std::to_string(static_cast<std::int64_t>(engine::Time::RealtimeSinceStartup())));
    char scale[32];
    // `%g` trims trailing zeros, so 1.0 shows as "1" and 0.1 as "0.1".
    std::snprintf(scale, sizeof(scale), "%g", static_cast<double>(engine::Time::TimeScale()));
    gui.InfoLine(71, scale);
    ImGui::EndChild();
    struct Factor {
        const char* text;
        float scale;
    };
    static constexpr Factor kFactors[] = {{"0.1 ", 0.1f}, {"0.2 ", 0.2f}, {"0.5 ", 0.5f}, {"1 ", 1.0f},
                                          {"2 ", 2.0f},   {"5 ", 5.0f},   {"10 ", 10.0f}};
    bool first = true;
    for (const Factor& factor : kFactors) {
        // Joins each later button to the row; the first starts it.
        if (!first) {
            ImGui::SameLine();
        }
        first = false;
        if (gui.Button(factor.text + gui.Label(72))) {
            engine::Time::SetTimeScale(factor.scale);
        }
    }
}

} // namespace game
