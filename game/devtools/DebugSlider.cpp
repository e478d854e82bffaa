/*
 * Shows two sliders and copies their values into the target's vectors on each update, so the
 * material follows a drag from the next update on.
 */
#include "devtools/DebugSlider.h"

#include "engine/core/Host.h"
#include "engine/imgui/ImGuiLayer.h"

#include <imgui.h>

namespace game {

void DebugSlider::Start() {
    if (testTarget != nullptr) {
        (*testTarget)["Tilling"] = glm::vec2(80.0f, 80.0f);
    }
}

void DebugSlider::Update() {
    // Both components of a vector get the same number, and an entry not yet in the map is created.
    if (testTarget != nullptr) {
        (*testTarget)["_Tilling"] = glm::vec2(Tilling, Tilling);
        (*testTarget)["_Offset"] = glm::vec2(Offset, Offset);
    }
}

void DebugSlider::OnGUI() {
    const engine::ImGuiLayer* layer = engine::ImGuiLayer::Of(engine::Host::Current());
    if (layer == nullptr || !layer->InFrame()) {
        return;
    }
    // Placed once only, so the window can be dragged afterwards.
    ImGui::SetNextWindowPos(ImVec2(10.0f, 80.0f), ImGuiCond_Once);
    if (ImGui::Begin("DebugSlider", nullptr,
                     ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoSavedSettings)) {
        ImGui::SliderFloat("Tilling", &Tilling, 1.0f, 200.0f);
        ImGui::SliderFloat("Offset", &Offset, -1.0f, 1.0f);
    }
    ImGui::End();
}

} // namespace game
