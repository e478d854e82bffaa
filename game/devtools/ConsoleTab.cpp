/*
 * Draws the log tab from top to bottom: the clear button and filters, the message list, then the
 * selected message in full. The parts work on the caller's LogCapture, so a clear, a changed
 * filter or a clicked row takes effect in the parts drawn after it in the same pass. The tab
 * itself keeps only the two scroll positions.
 */
#include "devtools/ConsoleTab.h"

#include <algorithm>

#include <imgui.h>

namespace game {

bool ConsoleTab::Draw(DebugGui& gui, LogCapture& logs) {
    const bool cleared = gui.Button(gui.Label(11), 80.0f);
    if (cleared) {
        logs.Clear();
    }
    struct Filter {
        int label;
        bool shown;
        int count;
    };
    Filter filters[] = {{12, logs.ShowInfoLog(), logs.InfoLogCount()},
                        {13, logs.ShowWarningLog(), logs.WarningLogCount()},
                        {14, logs.ShowErrorLog(), logs.ErrorLogCount()},
                        {15, logs.ShowFatalLog(), logs.FatalLogCount()}};
    bool filtered = false;
    for (Filter& filter : filters) {
        ImGui::SameLine();
        const std::string label = gui.Label(filter.label) + " [" + std::to_string(filter.count) + "]";
        DebugGui::PushTextColor(filter.shown ? DebugGui::White : DebugGui::Gray);
        // The checkbox stands before the ||, so it is drawn even when an earlier filter has
        // already changed; the other way round, short-circuiting would drop the remaining boxes
        // for that frame.
        filtered = ImGui::Checkbox(label.c_str(), &filter.shown) || filtered;
        ImGui::PopStyleColor();
    }
    if (filtered) {
        logs.SetLogFilters(filters[0].shown, filters[1].shown, filters[2].shown, filters[3].shown);
    }

    ImGui::BeginChild("LogList", ImVec2(0.0f, 165.0f), true);
    const std::vector<LogData>& messages = logs.LogInformations();
    const std::vector<int>& shown = logs.ShownLogIndices();
    // Only the rows in view are laid out, which keeps a long log cheap to draw.
    ImGuiListClipper clipper;
    clipper.Begin(static_cast<int>(shown.size()));
    while (clipper.Step()) {
        for (int row = clipper.DisplayStart; row < clipper.DisplayEnd; ++row) {
            const int index = shown[static_cast<std::size_t>(row)];
            const LogData& log = messages[static_cast<std::size_t>(index)];
            const glm::vec4& colour = log.type == "Warning" ? DebugGui::Yellow
                                      : log.type == "Info"  ? DebugGui::White
                                                            : DebugGui::Red;
            // The message index serves as id, since two rows with the same text would otherwise
            // clash.
            ImGui::PushID(index);
            DebugGui::PushTextColor(colour);
            if (ImGui::Selectable(log.showName.c_str(), index == logs.CurrentLogIndex())) {
                logs.SetCurrentLogIndex(index);
            }
            ImGui::PopStyleColor();
            ImGui::PopID();
        }
    }
    _scrollLogView = {ImGui::GetScrollX(), ImGui::GetScrollY()};
    ImGui::EndChild();

    ImGui::BeginChild("LogDetail", ImVec2(0.0f, std::min(100.0f, ImGui::GetContentRegionAvail().y)), true);
    const int selected = logs.CurrentLogIndex();
    // An index outside the list leaves the pane empty.
    if (selected >= 0 && static_cast<std::size_t>(selected) < messages.size()) {
        const LogData& log = messages[static_cast<std::size_t>(selected)];
        const std::string detail = log.message + "\r\n\r\n" + log.stackTrace;
        // Passing the text through "%s" keeps percent signs in a message from being read as format
        // codes.
        ImGui::TextWrapped("%s", detail.c_str());
    }
    _scrollCurrentLogView = {ImGui::GetScrollX(), ImGui::GetScrollY()};
    ImGui::EndChild();
    return cleared;
}

} // namespace game
