/*
 * Draws the application's facts and a quit button. The facts live in a pointer the caller owns:
 * the first draw that finds it empty creates them, and later draws reuse the stored values. Only
 * the network state is refreshed, with its time kept beside it.
 */
#include "devtools/EnvironmentTab.h"

#include "engine/core/Application.h"
#include "engine/core/Host.h"
#include "engine/core/Time.h"
#include "engine/platform/DeviceInfo.h"

#include <imgui.h>

namespace game {

void DrawEnvironmentTab(DebugGui& gui, std::unique_ptr<SystemFacts>& facts) {
    if (!facts) {
        facts = std::make_unique<SystemFacts>();
    }
    engine::Host& host = engine::Host::Current();
    const double now = engine::Time::RealtimeSinceStartup();
    // The negative start value forces a look on the first draw. After a look at 12.0 s, draws
    // reuse the answer until 13.0 s.
    if (facts->networkCheckedAt < 0.0 || now - facts->networkCheckedAt >= 1.0) {
        facts->networkUp = engine::DeviceInfo::LocalNetworkUp();
        facts->networkCheckedAt = now;
    }
    gui.Title(73);
    ImGui::BeginChild("Environment", ImVec2(0.0f, 250.0f), true);
    gui.InfoLine(74, engine::Application::ProductName());
    gui.InfoLine(75, engine::Application::Identifier());
    gui.InfoLine(76, engine::Application::Version());
    gui.InfoLine(77, facts->dataPath);
    gui.InfoLine(78, "-");
    gui.InfoLine(79, engine::Application::Version());
    gui.InfoLine(80, host.Options().headless ? "true" : "false");
    // A desktop has no carrier network: reachable through a local network or not at all.
    gui.InfoLine(81, gui.Label(facts->networkUp ? 83 : 82));
    ImGui::EndChild();
    if (gui.Button(gui.Label(85))) {
        host.Quit();
    }
}

} // namespace game
