/*
 * Runs the console: it collects log messages, measures the frame rate and draws the window with
 * its tabs. Start subscribes to the host's log, loads the labels and registers their glyphs;
 * Update then handles the hotkeys and frame rate, and OnGUI draws through DrawWindow, DrawTitleRow
 * and DrawOpenTab. AllowDebugging gates Update and OnGUI but not LogCallback, so messages are
 * still collected while the console is off. LogCallback may run on another thread, so it changes
 * the log under logMutex, which the log tab also holds while drawing.
 */
#include "devtools/DebugController.h"

#include "devtools/EnvironmentTab.h"
#include "devtools/MemoryTab.h"
#include "devtools/ScreenTab.h"
#include "devtools/ScreenshotName.h"
#include "devtools/TimeTab.h"

#include "engine/core/Host.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/imgui/ImGuiLayer.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/routine/Routine.h"

#include <algorithm>
#include <cmath>

#include <imgui.h>

namespace game {

namespace {

constexpr float kExpandedWidth = 700.0f;
constexpr float kExpandedHeight = 360.0f;
constexpr float kCollapsedWidth = 100.0f;
constexpr float kCollapsedHeight = 60.0f;
constexpr float kRowHeight = 30.0f;

const char* const kMissingLabels = "丢失本地化配置文件！";
const char* const kNoScreenshots = "当前平台不支持截屏！";

// The path is taken by value so that the coroutine owns its copy across the waits; the console is
// held by reference and must outlive them.
engine::Routine ScreenshotRoutine(DebugController& console, std::string path) {
    // The frame being laid out already holds the console; the next one is drawn without it.
    co_await engine::WaitForFrame();
    if (engine::Renderer* renderer = engine::Host::Current().GetSubsystem<engine::Renderer>()) {
        renderer->RequestScreenshot(path);
    }
    // The console comes back only after the captured frame has ended; any earlier and OnGUI could
    // draw it into the picture.
    co_await engine::WaitForEndOfFrame();
    console.AllowDebugging = true;
}

} // namespace

DebugController::DebugController() {
    _instance = this;
}

DebugController::~DebugController() {
    if (logToken) {
        engine::Log::MessageLogged().Remove(*logToken);
    }
    // A newer console may have taken the slot, so only its current holder clears it.
    if (_instance == this) {
        _instance = nullptr;
    }
}

DebugController* DebugController::Instance() {
    return _instance;
}

bool DebugController::DefaultAllowDebugging() {
#ifdef NDEBUG
    return false;
#else
    return true;
#endif
}

void DebugController::Start() {
    mainThread = std::this_thread::get_id();
    // Subscribed before the labels load, so an error about missing labels reaches the captured log
    // too. The lambda holds this, so the token has to be removed before the console goes away.
    logToken = engine::Log::MessageLogged().Add(
        [this](engine::LogType type, const std::string& message) { LogCallback(message, "", type); });
    _localization = ConsoleLocalization::LoadAsset("Console/LocalizationData");
    gui.SetLabels(_localization.get());
    if (!_localization) {
        AllowDebugging = false;
        engine::Log::Error(kMissingLabels);
    }
    engine::SceneObject& cameraObject = GetSceneObject().GetScene().CreateObject("DebugCamera");
    cameraObject.GetTransform().SetParent(&GetSceneObject().GetTransform(), false);
    auto& debugCamera = cameraObject.AddComponent<engine::Camera>();
    debugCamera.SetClipPlanes(0.01f, debugCamera.FarClipPlane());
    debugCamera.SetEnabled(_isShowDebugCamera);
    _debugCamera = &debugCamera;

    if (engine::ImGuiLayer* layer = engine::ImGuiLayer::Of(engine::Host::Current()); layer && _localization) {
        // LanguageValue can answer from either language or fall back to a key, so the glyphs of
        // all three lists are registered.
        for (const std::vector<std::string>* texts :
             {&_localization->LanguageChinese, &_localization->LanguageEnglish,
              &_localization->LanguageKey}) {
            for (const std::string& text : *texts) {
                layer->AddGlyphs(text);
            }
        }
        for (const char* text : {kMissingLabels, kNoScreenshots, DrawCallTab::NoDrawCalls,
                                 QualityTab::LowestChinese, QualityTab::HighestChinese}) {
            layer->AddGlyphs(text);
        }
    }
}

void DebugController::OnDestroy() {
    if (logToken) {
        engine::Log::MessageLogged().Remove(*logToken);
        logToken.reset();
    }
}

void DebugController::Update() {
    if (!AllowDebugging) {
        return;
    }
    const double now = engine::Time::RealtimeSinceStartup();
    // A second of summed frame times may come out a hair short; rounding keeps 1/45 s frames at 45.
    if (now - _lastShowFPSTime >= 1.0 - 1e-6) {
        const float frame = engine::Time::UnscaledDeltaTime();
        // The rate comes from the latest frame alone, not from an average over the second: 0.02 s
        // shows 50. A zero frame time shows 0 instead of dividing by it.
        _fps = frame > 0.0f ? static_cast<int>(std::lround(1.0 / static_cast<double>(frame))) : 0;
        _lastShowFPSTime = now;
    }
    if (engine::Input::GetKeyDown(engine::KeyCode::BackQuote) ||
        engine::Input::GetKeyDown(engine::KeyCode::F1)) {
        SetExpansion(!_expansion);
    }
    if (engine::Camera* camera = _debugCamera.Get();
        camera != nullptr && camera->Enabled() != _isShowDebugCamera) {
        camera->SetEnabled(_isShowDebugCamera);
    }
}

void DebugController::LogCallback(const std::string& condition, const std::string& stackTrace,
                                  engine::LogType kind) {
    // The mutex is not recursive, so nothing called while it is held may come back into this
    // method on the same thread.
    std::lock_guard lock(logMutex);
    if (engine::Host* host = engine::Host::TryCurrent();
        host != nullptr && std::this_thread::get_id() == mainThread) {
        if (engine::ImGuiLayer* layer = engine::ImGuiLayer::Of(*host)) {
            layer->AddGlyphs(condition);
        }
    }
    logs.Add(condition, stackTrace, kind);
    // The error test comes second so that red wins over yellow when both counts are above zero.
    if (logs.WarningLogCount() > 0) {
        _fpsColor = DebugGui::Yellow;
    }
    if (logs.ErrorLogCount() > 0) {
        _fpsColor = DebugGui::Red;
    }
}

void DebugController::SetExpansion(bool expanded) {
    _expansion = expanded;
    _windowRect.width = expanded ? kExpandedWidth : kCollapsedWidth;
    _windowRect.height = expanded ? kExpandedHeight : kCollapsedHeight;
}

void DebugController::ClearLogs() {
    std::lock_guard lock(logMutex);
    logs.Clear();
    _fpsColor = DebugGui::White;
}

std::string DebugController::TakeScreenshot() {
    // Both early returns come before the console is switched off, since it is the routine that
    // switches it back on.
    if (engine::Host::Current().GetSubsystem<engine::Renderer>() == nullptr) {
        engine::Log::Warning(kNoScreenshots);
        return {};
    }
    const std::filesystem::path path = ScreenshotName::NewPath();
    if (path.empty()) {
        return {};
    }
    AllowDebugging = false;
    StartRoutine(ScreenshotRoutine(*this, path.string()));
    return path.string();
}

void DebugController::OnGUI() {
    if (!AllowDebugging) {
        return;
    }
    const engine::ImGuiLayer* layer = engine::ImGuiLayer::Of(engine::Host::Current());
    if (layer == nullptr || !layer->InFrame()) {
        return;
    }
    // Has to come before the first button, because DebugGui derives each button's id from the
    // number drawn so far in the pass.
    gui.BeginPass();
    DrawWindow();
}

bool DebugController::FrameRateButton() {
    DebugGui::PushTextColor(_fpsColor);
    const bool pressed = gui.Button(gui.Label(1) + ": " + std::to_string(_fps), 80.0f, kRowHeight);
    ImGui::PopStyleColor();
    return pressed;
}

void DebugController::DrawWindow() {
    const ImVec2 display = ImGui::GetIO().DisplaySize;
    // A narrow portrait window gets the console at its own width, a row taller for the tabs that wrap.
    const float width = std::min(_windowRect.width, display.x);
    // On a display 480 wide the expanded window becomes 480 instead of 700, and its height grows
    // from 360 to 394 before it is limited to the display.
    const float wrapRow = _expansion && width < _windowRect.width ? kRowHeight + 4.0f : 0.0f;
    const float height = std::min(_windowRect.height + wrapRow, display.y);
    // The position is imposed once; doing so on each pass would undo the user's dragging.
    if (placeWindow) {
        ImGui::SetNextWindowPos(ImVec2(_windowRect.x, _windowRect.y));
        placeWindow = false;
    }
    ImGui::SetNextWindowSize(ImVec2(width, height));
    // ImGui takes the window's id from the part after ###, so the title can change with the
    // language without making it a new window.
    const std::string title = gui.Label(0) + "###DebugConsole";
    const ImGuiWindowFlags flags = ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoCollapse |
                                   ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoScrollbar |
                                   ImGuiWindowFlags_NoScrollWithMouse;
    if (ImGui::Begin(title.c_str(), nullptr, flags)) {
        const ImVec2 position = ImGui::GetWindowPos();
        _windowRect.x = position.x;
        _windowRect.y = position.y;
        if (!_expansion) {
            if (FrameRateButton()) {
                SetExpansion(true);
            }
        } else {
            DrawTitleRow();
            DrawOpenTab();
        }
    }
    ImGui::End();
}

void DebugController::DrawTitleRow() {
    // Collapsing here shows in the next pass: the window size is already set, and the tabs below
    // are still drawn.
    if (FrameRateButton()) {
        SetExpansion(false);
    }
    // Entries follow the order of DebugType, because the loop index is cast to it;
    // DebugType::Quality, for instance, is 5 and gets label 8.
    static constexpr int kTabLabels[] = {2, 4, 5, 6, 7, 8, 9, 10};
    const ImGuiStyle& style = ImGui::GetStyle();
    const float right = ImGui::GetWindowContentRegionMax().x;
    for (int tab = 0; tab < 8; ++tab) {
        const std::string label = gui.Label(kTabLabels[tab]);
        const float buttonWidth = ImGui::CalcTextSize(label.c_str()).x + style.FramePadding.x * 2.0f;
        ImGui::SameLine();
        if (ImGui::GetCursorPosX() + buttonWidth > right) {
            ImGui::NewLine();
        }
        const bool open = static_cast<int>(_debugType) == tab;
        DebugGui::PushTextColor(open ? DebugGui::White : DebugGui::Gray);
        if (gui.Button(label, 0.0f, kRowHeight)) {
            _debugType = static_cast<DebugType>(tab);
        }
        ImGui::PopStyleColor();
    }
}

void DebugController::DrawOpenTab() {
    switch (_debugType) {
    case DebugType::Console: {
        // Held for the whole draw because the tab keeps references into the log while other
        // threads may add to it. Calling ClearLogs from inside would lock the same mutex twice.
        std::lock_guard lock(logMutex);
        // Its clear button does what `ClearLogs` does.
        if (consoleTab.Draw(gui, logs)) {
            _fpsColor = DebugGui::White;
        }
        break;
    }
    case DebugType::Memory:
        DrawMemoryTab(gui);
        break;
    case DebugType::DrawCall:
        drawCallTab.Draw(gui);
        break;
    case DebugType::System:
        systemTab.Draw(gui, systemFacts);
        break;
    case DebugType::Screen:
        DrawScreenTab(gui, *this);
        break;
    case DebugType::Quality:
        qualityTab.Draw(gui);
        break;
    case DebugType::Time:
        DrawTimeTab(gui);
        break;
    case DebugType::Environment:
        DrawEnvironmentTab(gui, systemFacts);
        break;
    }
}

} // namespace game
