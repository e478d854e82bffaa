/*
 * Lists machine facts from a cache the caller owns, creating it when empty. The graphics texts
 * come from splitting the GL description, which is asked for only when a renderer exists;
 * otherwise they keep their "-" defaults.
 */
#include "devtools/SystemTab.h"

#include "engine/core/Host.h"
#include "engine/render/Renderer.h"
#include "engine/render/gl/Device.h"

#include <imgui.h>

namespace game {

void SystemTab::Draw(const DebugGui& gui, std::unique_ptr<SystemFacts>& facts) {
    if (!facts) {
        facts = std::make_unique<SystemFacts>();
        if (engine::Host::Current().GetSubsystem<engine::Renderer>() != nullptr) {
            // "OpenGL 4.5 (Core Profile) Mesa 22.3.6, llvmpipe (...)": the API, then the device.
            const std::string description = engine::gl::Device::Description();
            // In the example the comma is at 37: the API is the first 37 characters and the device
            // starts at 39, past the separator. Without a separator the whole text becomes the API
            // and the device is "-".
            const std::size_t comma = description.find(", ");
            facts->graphicsApi = description.substr(0, comma);
            facts->graphicsDevice = comma == std::string::npos ? "-" : description.substr(comma + 2);
        }
    }
    gui.Title(40);
    ImGui::BeginChild("System", ImVec2(0.0f, 0.0f), true);
    gui.InfoLine(41, facts->operatingSystem);
    gui.InfoLine(42, facts->systemMemory);
    gui.InfoLine(43, facts->processor);
    gui.InfoLine(44, facts->processorCount);
    gui.InfoLine(45, facts->graphicsDevice);
    gui.InfoLine(46, facts->graphicsApi);
    // The GL context reports no memory size or ids.
    gui.InfoLine(47, "-");
    gui.InfoLine(48, "-");
    gui.InfoLine(49, "-");
    gui.InfoLine(50, "-");
    gui.InfoLine(51, facts->deviceModel);
    gui.InfoLine(52, facts->deviceName);
    gui.InfoLine(53, "Desktop");
    gui.InfoLine(54, facts->deviceId);
    // Must come before `EndChild`, because ImGui reports the scroll of the window currently being
    // filled.
    _scrollSystemView = {ImGui::GetScrollX(), ImGui::GetScrollY()};
    ImGui::EndChild();
}

} // namespace game
