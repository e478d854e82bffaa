#pragma once

#include "devtools/ConsoleLocalization.h"
#include "devtools/ConsoleTab.h"
#include "devtools/DebugGui.h"
#include "devtools/DebugType.h"
#include "devtools/DrawCallTab.h"
#include "devtools/LogCapture.h"
#include "devtools/QualityTab.h"
#include "devtools/SystemTab.h"

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"

#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <glm/vec4.hpp>

namespace engine {
class Camera;
}

namespace game {

/// The in-game developer console. Collapsed, a small draggable button showing the frame rate (yellow once
/// a warning was logged, red once an error was); expanded, a window with tabs for the captured log,
/// memory, renderer counters, system, screen, quality, time and environment, with buttons that clear the
/// log, free memory, take a screenshot, change the time scale, the sleep timeout and full screen, and quit.
/// Backquote or F1 expands and collapses it. It draws with the host's immediate-mode GUI and does nothing
/// on screen where the host has none; its labels come from "Console/LocalizationData".
class DebugController : public engine::Component {
public:
    DebugController();
    ~DebugController() override;

    /// The last console created, or null.
    static DebugController* Instance();
    /// Whether a new console starts switched on: yes in a debug build, no in a release build.
    static bool DefaultAllowDebugging();

    /// The console updates and draws only while true.
    bool AllowDebugging = DefaultAllowDebugging();

    void Start() override;
    void Update() override;
    void OnGUI() override;
    void OnDestroy() override;

    /// For every message of the host's log.
    void LogCallback(const std::string& condition, const std::string& stackTrace, engine::LogType kind);

    /// Expands (700 x 360) or collapses (100 x 60) the window in place.
    void SetExpansion(bool expanded);
    bool Expansion() const { return _expansion; }
    DebugType OpenTab() const { return _debugType; }
    void SetOpenTab(DebugType type) { _debugType = type; }

    // What the list and the counters hold (tests and tools read them).
    const std::vector<LogData>& LogInformations() const { return logs.LogInformations(); }
    int InfoLogCount() const { return logs.InfoLogCount(); }
    int WarningLogCount() const { return logs.WarningLogCount(); }
    int ErrorLogCount() const { return logs.ErrorLogCount(); }
    int FatalLogCount() const { return logs.FatalLogCount(); }
    /// Messages the filters let through, oldest first, as indices into `LogInformations`.
    const std::vector<int>& ShownLogIndices() { return logs.ShownLogIndices(); }
    void SetLogFilters(bool info, bool warning, bool error, bool fatal) {
        logs.SetLogFilters(info, warning, error, fatal);
    }
    /// What the clear button does: empties the list, zeroes the counts, deselects, white frame rate.
    void ClearLogs();
    int CurrentLogIndex() const { return logs.CurrentLogIndex(); }
    int Fps() const { return _fps; }
    const glm::vec4& FpsColor() const { return _fpsColor; }
    const DebugRect& WindowRect() const { return _windowRect; }
    const ConsoleLocalization* Localization() const { return _localization.get(); }
    ConsoleLocalization* Localization() { return _localization.get(); }

    /// Takes a screenshot of the next frame without the console, into the pictures folder; the path it
    /// will be written to, or empty when this run cannot take one.
    std::string TakeScreenshot();

    /// Where each button of the last GUI pass was, by its label (tests press them with the mouse).
    const std::vector<std::pair<std::string, DebugRect>>& LastButtons() const { return gui.Buttons(); }

private:
    bool FrameRateButton();
    void DrawWindow();
    void DrawTitleRow();
    void DrawOpenTab();

    static inline DebugController* _instance = nullptr;

    std::shared_ptr<ConsoleLocalization> _localization;
    DebugType _debugType = DebugType::Console;
    int _fps = 0;
    glm::vec4 _fpsColor{1.0f};
    double _lastShowFPSTime = 0.0;
    bool _expansion = false;
    DebugRect _windowRect{0.0f, 0.0f, 100.0f, 60.0f};
    bool _isShowDebugCamera = false;
    engine::Ref<engine::Camera> _debugCamera;

    // The host may log from a loader thread; the log and the frame-rate colour it sets are read on the
    // main thread.
    std::mutex logMutex;
    LogCapture logs;
    std::thread::id mainThread;
    std::optional<engine::Event<engine::LogType, const std::string&>::Token> logToken;
    // Placement the window had when the console last drew it, so a drag moves it.
    bool placeWindow = true;
    DebugGui gui;
    ConsoleTab consoleTab;
    DrawCallTab drawCallTab;
    SystemTab systemTab;
    QualityTab qualityTab;
    // Read when the system or the environment tab first opens.
    std::unique_ptr<SystemFacts> systemFacts;
};

} // namespace game
