/*
 * Shows screen, renderer and sleep settings, then handles three buttons in a row beneath them.
 * Values are read afresh on each draw, so nothing is stored here. Renderer and window are looked
 * up as optional subsystems, and each has a fallback when absent.
 */
#include "devtools/ScreenTab.h"

#include "devtools/DebugController.h"

#include "engine/core/Application.h"
#include "engine/core/Host.h"
#include "engine/core/Log.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"

#include <cstdio>

#include <imgui.h>

namespace game {

void DrawScreenTab(DebugGui& gui, DebugController& console) {
    gui.Title(55);
    ImGui::BeginChild("Screen", ImVec2(0.0f, 250.0f), true);
    char dpi[32];
    // Rounds to a whole number: 95.6 shows as "96".
    std::snprintf(dpi, sizeof(dpi), "%.0f", static_cast<double>(engine::Screen::Dpi()));
    gui.InfoLine(56, dpi);
    gui.InfoLine(57,
                 std::to_string(engine::Screen::Width()) + " x " + std::to_string(engine::Screen::Height()));
    engine::Host& host = engine::Host::Current();
    const engine::Renderer* renderer = host.GetSubsystem<engine::Renderer>();
    gui.InfoLine(58, renderer != nullptr
                         ? std::to_string(renderer->Width()) + " x " + std::to_string(renderer->Height())
                         : "-");
    // Read once for both the label and the toggle. Any other timeout counts as off, so the button
    // then sets `NeverSleep`.
    const bool neverSleep = engine::Screen::SleepTimeout() == engine::Screen::NeverSleep;
    gui.InfoLine(59, gui.Label(neverSleep ? 60 : 61));
    ImGui::EndChild();
    if (gui.Button(gui.Label(59))) {
        engine::Screen::SetSleepTimeout(neverSleep ? engine::Screen::SystemSetting
                                                   : engine::Screen::NeverSleep);
    }
    ImGui::SameLine();
    if (gui.Button(gui.Label(62))) {
        console.TakeScreenshot();
    }
    ImGui::SameLine();
    if (gui.Button(gui.Label(63))) {
        // A run without a window logs a warning instead of toggling.
        if (engine::Window* window = host.GetSubsystem<engine::Window>()) {
            window->SetFullScreen(!window->IsFullScreen());
        } else {
            engine::Log::Warning("There is no window to make full screen");
        }
    }
}

} // namespace game
