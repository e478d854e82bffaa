/*
 * Lists the renderer's statistics as label and value lines in a scrolling pane, or shows a fixed
 * text when the host has no renderer.
 */
#include "devtools/DrawCallTab.h"

#include "engine/core/Host.h"
#include "engine/render/Renderer.h"

#include <cstdio>

#include <imgui.h>

namespace game {

void DrawCallTab::Draw(const DebugGui& gui) {
    gui.Title(31);
    // A size of zero lets the pane fill the space left in the window.
    ImGui::BeginChild("DrawCall", ImVec2(0.0f, 0.0f), true);
    if (const engine::Renderer* renderer = engine::Host::Current().GetSubsystem<engine::Renderer>()) {
        const engine::RenderStats& stats = renderer->Stats();
        // One buffer serves both times, because InfoLine has drawn the first before the second
        // overwrites it.
        char time[32];
        gui.InfoLine(32, std::to_string(stats.drawCalls));
        gui.InfoLine(33, std::to_string(stats.triangles));
        gui.InfoLine(34, std::to_string(stats.batches));
        gui.InfoLine(35, std::to_string(stats.instances));
        gui.InfoLine(36, std::to_string(stats.stateChanges));
        gui.InfoLine(37, std::to_string(stats.cameras));
        std::snprintf(time, sizeof(time), "%.2f ms", stats.cpuMilliseconds);
        gui.InfoLine(38, time);
        std::snprintf(time, sizeof(time), "%.2f ms", stats.gpuMilliseconds);
        gui.InfoLine(39, time);
    } else {
        ImGui::TextUnformatted(NoDrawCalls);
    }
    // Read before EndChild, while the pane is still the current window.
    _scrollDrawCallView = {ImGui::GetScrollX(), ImGui::GetScrollY()};
    ImGui::EndChild();
}

} // namespace game
