/*
 * Wraps the ImGui calls the console's window and tabs share, and records where each button landed.
 */
#include "devtools/DebugGui.h"

#include <imgui.h>

namespace game {

bool DebugGui::Button(const std::string& label, float width, float height) {
    // The button's place in the pass is its id, so buttons with equal labels stay apart.
    ImGui::PushID(static_cast<int>(buttons.size()));
    const bool pressed = ImGui::Button(label.c_str(), ImVec2(width, height));
    ImGui::PopID();
    // The rectangle calls refer to the last item, so they must directly follow the button.
    const ImVec2 min = ImGui::GetItemRectMin();
    const ImVec2 max = ImGui::GetItemRectMax();
    buttons.emplace_back(label, DebugRect{min.x, min.y, max.x - min.x, max.y - min.y});
    return pressed;
}

void DebugGui::Title(int index) const {
    ImGui::TextUnformatted(Label(index).c_str());
}

void DebugGui::InfoLine(int label, const std::string& value) const {
    const std::string line = Label(label) + ": " + (value.empty() ? "-" : value);
    ImGui::TextUnformatted(line.c_str());
}

void DebugGui::PushTextColor(const glm::vec4& colour) {
    ImGui::PushStyleColor(ImGuiCol_Text, ImVec4(colour.r, colour.g, colour.b, colour.a));
}

// The division drops the remainder: 1999999 bytes read "1MB".
std::string DebugGui::Megabytes(std::uint64_t bytes) {
    return std::to_string(bytes / 1000000) + "MB";
}

} // namespace game
