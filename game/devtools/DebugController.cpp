#include "devtools/DebugController.h"

#include "devtools/ProcessMemory.h"
#include "devtools/ScreenshotName.h"
#include "kit/ResourcePool.h"

#include "engine/core/Application.h"
#include "engine/core/Host.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/imgui/ImGuiLayer.h"
#include "engine/input/Input.h"
#include "engine/kv/DataDirectory.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "engine/render/gl/Device.h"
#include "engine/routine/Routine.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>
#include <fstream>
#include <functional>
#include <thread>

#include <ifaddrs.h>
#include <imgui.h>
#include <net/if.h>
#include <unistd.h>

namespace game {

namespace {

constexpr float kExpandedWidth = 700.0f;
constexpr float kExpandedHeight = 360.0f;
constexpr float kCollapsedWidth = 100.0f;
constexpr float kCollapsedHeight = 60.0f;
constexpr float kRowHeight = 30.0f;

const glm::vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};
const glm::vec4 kGray{0.5f, 0.5f, 0.5f, 1.0f};
const glm::vec4 kYellow{1.0f, 0.92f, 0.016f, 1.0f};
const glm::vec4 kRed{1.0f, 0.0f, 0.0f, 1.0f};

const char* const kMissingLabels = "丢失本地化配置文件！";
const char* const kNoScreenshots = "当前平台不支持截屏！";
const char* const kNoDrawCalls = "只有在编辑器模式下才能显示DrawCall！";

ImVec4 ToImGui(const glm::vec4& colour) {
    return {colour.r, colour.g, colour.b, colour.a};
}

std::tm LocalNow() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local{};
    localtime_r(&now, &local);
    return local;
}

std::string FormatNow(const char* format) {
    const std::tm local = LocalNow();
    char text[64];
    std::strftime(text, sizeof(text), format, &local);
    return text;
}

std::string Megabytes(std::uint64_t bytes) {
    return std::to_string(bytes / 1000000) + "MB";
}

std::string FirstCpuModel() {
    std::ifstream cpuinfo("/proc/cpuinfo");
    std::string line;
    while (std::getline(cpuinfo, line)) {
        if (line.starts_with("model name")) {
            const std::size_t colon = line.find(':');
            return colon == std::string::npos ? line : line.substr(colon + 2);
        }
    }
    return "?";
}

// A stable id for this machine without showing the machine id itself.
std::string HashedMachineId() {
    std::ifstream file("/etc/machine-id");
    std::string id;
    if (!(file >> id)) {
        return "?";
    }
    char text[32];
    std::snprintf(text, sizeof(text), "%016zx", std::hash<std::string>{}(id));
    return text;
}

bool LocalNetworkUp() {
    ifaddrs* addresses = nullptr;
    if (getifaddrs(&addresses) != 0) {
        return false;
    }
    bool up = false;
    for (const ifaddrs* at = addresses; at != nullptr && !up; at = at->ifa_next) {
        const bool running = (at->ifa_flags & IFF_UP) != 0 && (at->ifa_flags & IFF_RUNNING) != 0;
        const bool loopback = (at->ifa_flags & IFF_LOOPBACK) != 0;
        const bool addressed = at->ifa_addr != nullptr &&
                               (at->ifa_addr->sa_family == AF_INET || at->ifa_addr->sa_family == AF_INET6);
        up = running && !loopback && addressed;
    }
    freeifaddrs(addresses);
    return up;
}

// The player data folder, or why there is none (the run may have named no folder).
std::string DataPath() {
    try {
        return engine::DataDirectory::Path().string();
    } catch (const std::exception& error) {
        return error.what();
    }
}

engine::Routine ScreenshotRoutine(DebugController& console, std::string path) {
    // The frame being laid out already holds the console; the next one is drawn without it.
    co_await engine::WaitForFrame();
    if (engine::Renderer* renderer = engine::Host::Current().GetSubsystem<engine::Renderer>()) {
        renderer->RequestScreenshot(path);
    }
    co_await engine::WaitForEndOfFrame();
    console.AllowDebugging = true;
}

} // namespace

struct DebugController::SystemFacts {
    std::string operatingSystem = engine::DeviceInfo::OperatingSystem();
    std::string systemMemory = std::to_string(static_cast<std::uint64_t>(sysconf(_SC_PHYS_PAGES)) *
                                              static_cast<std::uint64_t>(sysconf(_SC_PAGESIZE)) / 1000000) +
                               "MB";
    std::string processor = FirstCpuModel();
    std::string processorCount = std::to_string(std::thread::hardware_concurrency());
    std::string graphicsDevice = "-";
    std::string graphicsApi = "-";
    std::string deviceModel = engine::DeviceInfo::DeviceModel();
    std::string deviceName = engine::DeviceInfo::DeviceName();
    std::string deviceId = HashedMachineId();
    std::string dataPath = DataPath();
    double networkCheckedAt = -1.0;
    bool networkUp = false;
};

DebugController::DebugController() {
    _instance = this;
}

DebugController::~DebugController() {
    if (logToken) {
        engine::Log::MessageLogged().Remove(*logToken);
    }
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
    logToken = engine::Log::MessageLogged().Add(
        [this](engine::LogType type, const std::string& message) { LogCallback(message, "", type); });
    _localization = ConsoleLocalization::LoadAsset("Console/LocalizationData");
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
        for (const std::vector<std::string>* texts :
             {&_localization->LanguageChinese, &_localization->LanguageEnglish,
              &_localization->LanguageKey}) {
            for (const std::string& text : *texts) {
                layer->AddGlyphs(text);
            }
        }
        layer->AddGlyphs(kMissingLabels);
        layer->AddGlyphs(kNoScreenshots);
        layer->AddGlyphs(kNoDrawCalls);
        layer->AddGlyphs(" [最低] [最高]");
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
    LogData data;
    data.time = FormatNow("%H:%M:%S");
    std::lock_guard lock(logMutex);
    // The host's log has no assertion kind, so nothing arrives as "Fatal" from it.
    switch (kind) {
    case engine::LogType::Warning:
        data.type = "Warning";
        ++_warningLogCount;
        break;
    case engine::LogType::Info:
        data.type = "Info";
        ++_infoLogCount;
        break;
    case engine::LogType::Error:
        data.type = "Error";
        ++_errorLogCount;
        break;
    }
    data.message = condition;
    data.stackTrace = stackTrace;
    if (engine::Host* host = engine::Host::TryCurrent();
        host != nullptr && std::this_thread::get_id() == mainThread) {
        if (engine::ImGuiLayer* layer = engine::ImGuiLayer::Of(*host)) {
            layer->AddGlyphs(condition);
        }
    }
    data.showName = "[" + data.type + "] [" + data.time + "] " + condition;
    _logInformations.push_back(std::move(data));
    shownDirty = true;
    if (_warningLogCount > 0) {
        _fpsColor = kYellow;
    }
    if (_errorLogCount > 0) {
        _fpsColor = kRed;
    }
}

void DebugController::SetExpansion(bool expanded) {
    _expansion = expanded;
    _windowRect.width = expanded ? kExpandedWidth : kCollapsedWidth;
    _windowRect.height = expanded ? kExpandedHeight : kCollapsedHeight;
}

const std::vector<int>& DebugController::ShownLogIndices() {
    if (!shownDirty) {
        return shownIndices;
    }
    shownIndices.clear();
    for (std::size_t i = 0; i < _logInformations.size(); ++i) {
        const std::string& type = _logInformations[i].type;
        const bool shown = (type == "Info" && _showInfoLog) || (type == "Warning" && _showWarningLog) ||
                           (type == "Error" && _showErrorLog) || (type == "Fatal" && _showFatalLog);
        if (shown) {
            shownIndices.push_back(static_cast<int>(i));
        }
    }
    shownDirty = false;
    return shownIndices;
}

void DebugController::SetLogFilters(bool info, bool warning, bool error, bool fatal) {
    _showInfoLog = info;
    _showWarningLog = warning;
    _showErrorLog = error;
    _showFatalLog = fatal;
    shownDirty = true;
}

void DebugController::ClearLogs() {
    std::lock_guard lock(logMutex);
    ClearLogsLocked();
}

void DebugController::ClearLogsLocked() {
    _logInformations.clear();
    _infoLogCount = _warningLogCount = _errorLogCount = _fatalLogCount = 0;
    _currentLogIndex = -1;
    _fpsColor = kWhite;
    shownDirty = true;
}

std::string DebugController::TakeScreenshot() {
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
    lastButtons.clear();
    DrawWindow();
}

bool DebugController::Button(const std::string& label, float width, float height) {
    ImGui::PushID(static_cast<int>(lastButtons.size()));
    const bool pressed = ImGui::Button(label.c_str(), ImVec2(width, height));
    ImGui::PopID();
    const ImVec2 min = ImGui::GetItemRectMin();
    const ImVec2 max = ImGui::GetItemRectMax();
    lastButtons.emplace_back(label, DebugRect{min.x, min.y, max.x - min.x, max.y - min.y});
    return pressed;
}

void DebugController::DrawWindow() {
    const ImVec2 display = ImGui::GetIO().DisplaySize;
    // A narrow portrait window gets the console at its own width, a row taller for the tabs that wrap.
    const float width = std::min(_windowRect.width, display.x);
    const float wrapRow = _expansion && width < _windowRect.width ? kRowHeight + 4.0f : 0.0f;
    const float height = std::min(_windowRect.height + wrapRow, display.y);
    if (placeWindow) {
        ImGui::SetNextWindowPos(ImVec2(_windowRect.x, _windowRect.y));
        placeWindow = false;
    }
    ImGui::SetNextWindowSize(ImVec2(width, height));
    const std::string title = Label(0) + "###DebugConsole";
    const ImGuiWindowFlags flags = ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoCollapse |
                                   ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoScrollbar |
                                   ImGuiWindowFlags_NoScrollWithMouse;
    if (ImGui::Begin(title.c_str(), nullptr, flags)) {
        const ImVec2 position = ImGui::GetWindowPos();
        _windowRect.x = position.x;
        _windowRect.y = position.y;
        if (!_expansion) {
            ImGui::PushStyleColor(ImGuiCol_Text, ToImGui(_fpsColor));
            if (Button(Label(1) + ": " + std::to_string(_fps), 80.0f, kRowHeight)) {
                SetExpansion(true);
            }
            ImGui::PopStyleColor();
        } else {
            DrawTitleRow();
            switch (_debugType) {
            case DebugType::Console:
                DrawConsole();
                break;
            case DebugType::Memory:
                DrawMemory();
                break;
            case DebugType::DrawCall:
                DrawDrawCall();
                break;
            case DebugType::System:
                DrawSystem();
                break;
            case DebugType::Screen:
                DrawScreen();
                break;
            case DebugType::Quality:
                DrawQuality();
                break;
            case DebugType::Time:
                DrawTime();
                break;
            case DebugType::Environment:
                DrawEnvironment();
                break;
            }
        }
    }
    ImGui::End();
}

void DebugController::DrawTitleRow() {
    ImGui::PushStyleColor(ImGuiCol_Text, ToImGui(_fpsColor));
    if (Button(Label(1) + ": " + std::to_string(_fps), 80.0f, kRowHeight)) {
        SetExpansion(false);
    }
    ImGui::PopStyleColor();
    static constexpr int kTabLabels[] = {2, 4, 5, 6, 7, 8, 9, 10};
    const ImGuiStyle& style = ImGui::GetStyle();
    const float right = ImGui::GetWindowContentRegionMax().x;
    for (int tab = 0; tab < 8; ++tab) {
        const std::string label = Label(kTabLabels[tab]);
        const float buttonWidth = ImGui::CalcTextSize(label.c_str()).x + style.FramePadding.x * 2.0f;
        ImGui::SameLine();
        if (ImGui::GetCursorPosX() + buttonWidth > right) {
            ImGui::NewLine();
        }
        const bool open = static_cast<int>(_debugType) == tab;
        ImGui::PushStyleColor(ImGuiCol_Text, ToImGui(open ? kWhite : kGray));
        if (Button(label, 0.0f, kRowHeight)) {
            _debugType = static_cast<DebugType>(tab);
        }
        ImGui::PopStyleColor();
    }
}

void DebugController::InfoLine(int label, const std::string& value) {
    const std::string line = Label(label) + ": " + (value.empty() ? "-" : value);
    ImGui::TextUnformatted(line.c_str());
}

void DebugController::DrawConsole() {
    std::lock_guard lock(logMutex);
    if (Button(Label(11), 80.0f)) {
        ClearLogsLocked();
    }
    struct Filter {
        int label;
        bool* shown;
        int count;
    };
    const Filter filters[] = {{12, &_showInfoLog, _infoLogCount},
                              {13, &_showWarningLog, _warningLogCount},
                              {14, &_showErrorLog, _errorLogCount},
                              {15, &_showFatalLog, _fatalLogCount}};
    for (const Filter& filter : filters) {
        ImGui::SameLine();
        const std::string label = Label(filter.label) + " [" + std::to_string(filter.count) + "]";
        ImGui::PushStyleColor(ImGuiCol_Text, ToImGui(*filter.shown ? kWhite : kGray));
        if (ImGui::Checkbox(label.c_str(), filter.shown)) {
            shownDirty = true;
        }
        ImGui::PopStyleColor();
    }

    ImGui::BeginChild("LogList", ImVec2(0.0f, 165.0f), true);
    const std::vector<int>& shown = ShownLogIndices();
    ImGuiListClipper clipper;
    clipper.Begin(static_cast<int>(shown.size()));
    while (clipper.Step()) {
        for (int row = clipper.DisplayStart; row < clipper.DisplayEnd; ++row) {
            const int index = shown[static_cast<std::size_t>(row)];
            const LogData& log = _logInformations[static_cast<std::size_t>(index)];
            const glm::vec4& colour = log.type == "Warning" ? kYellow : log.type == "Info" ? kWhite : kRed;
            ImGui::PushID(index);
            ImGui::PushStyleColor(ImGuiCol_Text, ToImGui(colour));
            if (ImGui::Selectable(log.showName.c_str(), index == _currentLogIndex)) {
                _currentLogIndex = index;
            }
            ImGui::PopStyleColor();
            ImGui::PopID();
        }
    }
    _scrollLogView = {ImGui::GetScrollX(), ImGui::GetScrollY()};
    ImGui::EndChild();

    ImGui::BeginChild("LogDetail", ImVec2(0.0f, std::min(100.0f, ImGui::GetContentRegionAvail().y)), true);
    if (_currentLogIndex >= 0 && static_cast<std::size_t>(_currentLogIndex) < _logInformations.size()) {
        const LogData& log = _logInformations[static_cast<std::size_t>(_currentLogIndex)];
        const std::string detail = log.message + "\r\n\r\n" + log.stackTrace;
        ImGui::TextWrapped("%s", detail.c_str());
    }
    _scrollCurrentLogView = {ImGui::GetScrollX(), ImGui::GetScrollY()};
    ImGui::EndChild();
}

void DebugController::DrawMemory() {
    ImGui::TextUnformatted(Label(23).c_str());
    const ProcessMemory memory = ProcessMemory::Read();
    ImGui::BeginChild("Memory", ImVec2(0.0f, 250.0f), true);
    InfoLine(24, Megabytes(memory.virtualBytes));
    InfoLine(25, Megabytes(memory.residentBytes));
    InfoLine(26, Megabytes(memory.heapFreeBytes));
    InfoLine(27, Megabytes(memory.heapBytes));
    InfoLine(28, Megabytes(memory.heapUsedBytes));
    ImGui::EndChild();
    if (Button(Label(29))) {
        const std::size_t dropped = ResourcePool::Instance().UnloadUnusedAssets();
        engine::Log::Info("Released " + std::to_string(dropped) +
                          " cached assets nothing used; they load again when asked for");
    }
    ImGui::SameLine();
    if (Button(Label(30))) {
        const std::int64_t saved = ProcessMemory::TrimHeap();
        engine::Log::Info("Gave the heap's free pages back to the system (malloc_trim): resident size " +
                          std::string(saved >= 0 ? "down " : "up ") +
                          std::to_string((saved >= 0 ? saved : -saved) / 1000) +
                          " KB (C++ has no garbage collector; this is what can be freed)");
    }
}

void DebugController::DrawDrawCall() {
    ImGui::TextUnformatted(Label(31).c_str());
    ImGui::BeginChild("DrawCall", ImVec2(0.0f, 0.0f), true);
    if (const engine::Renderer* renderer = engine::Host::Current().GetSubsystem<engine::Renderer>()) {
        const engine::RenderStats& stats = renderer->Stats();
        char time[32];
        InfoLine(32, std::to_string(stats.drawCalls));
        InfoLine(33, std::to_string(stats.triangles));
        InfoLine(34, std::to_string(stats.batches));
        InfoLine(35, std::to_string(stats.instances));
        InfoLine(36, std::to_string(stats.stateChanges));
        InfoLine(37, std::to_string(stats.cameras));
        std::snprintf(time, sizeof(time), "%.2f ms", stats.cpuMilliseconds);
        InfoLine(38, time);
        std::snprintf(time, sizeof(time), "%.2f ms", stats.gpuMilliseconds);
        InfoLine(39, time);
    } else {
        ImGui::TextUnformatted(kNoDrawCalls);
    }
    _scrollDrawCallView = {ImGui::GetScrollX(), ImGui::GetScrollY()};
    ImGui::EndChild();
}

void DebugController::DrawSystem() {
    if (!systemFacts) {
        systemFacts = std::make_unique<SystemFacts>();
        if (engine::Host::Current().GetSubsystem<engine::Renderer>() != nullptr) {
            // "OpenGL 4.5 (Core Profile) Mesa 22.3.6, llvmpipe (...)": the API, then the device.
            const std::string description = engine::gl::Device::Description();
            const std::size_t comma = description.find(", ");
            systemFacts->graphicsApi = description.substr(0, comma);
            systemFacts->graphicsDevice = comma == std::string::npos ? "-" : description.substr(comma + 2);
        }
    }
    const SystemFacts& facts = *systemFacts;
    ImGui::TextUnformatted(Label(40).c_str());
    ImGui::BeginChild("System", ImVec2(0.0f, 0.0f), true);
    InfoLine(41, facts.operatingSystem);
    InfoLine(42, facts.systemMemory);
    InfoLine(43, facts.processor);
    InfoLine(44, facts.processorCount);
    InfoLine(45, facts.graphicsDevice);
    InfoLine(46, facts.graphicsApi);
    // The GL context reports no memory size or ids.
    InfoLine(47, "-");
    InfoLine(48, "-");
    InfoLine(49, "-");
    InfoLine(50, "-");
    InfoLine(51, facts.deviceModel);
    InfoLine(52, facts.deviceName);
    InfoLine(53, "Desktop");
    InfoLine(54, facts.deviceId);
    _scrollSystemView = {ImGui::GetScrollX(), ImGui::GetScrollY()};
    ImGui::EndChild();
}

void DebugController::DrawScreen() {
    ImGui::TextUnformatted(Label(55).c_str());
    ImGui::BeginChild("Screen", ImVec2(0.0f, 250.0f), true);
    char dpi[32];
    std::snprintf(dpi, sizeof(dpi), "%.0f", static_cast<double>(engine::Screen::Dpi()));
    InfoLine(56, dpi);
    InfoLine(57, std::to_string(engine::Screen::Width()) + " x " + std::to_string(engine::Screen::Height()));
    engine::Host& host = engine::Host::Current();
    const engine::Renderer* renderer = host.GetSubsystem<engine::Renderer>();
    InfoLine(58, renderer != nullptr
                     ? std::to_string(renderer->Width()) + " x " + std::to_string(renderer->Height())
                     : "-");
    const bool neverSleep = engine::Screen::SleepTimeout() == engine::Screen::NeverSleep;
    InfoLine(59, Label(neverSleep ? 60 : 61));
    ImGui::EndChild();
    if (Button(Label(59))) {
        engine::Screen::SetSleepTimeout(neverSleep ? engine::Screen::SystemSetting
                                                   : engine::Screen::NeverSleep);
    }
    ImGui::SameLine();
    if (Button(Label(62))) {
        TakeScreenshot();
    }
    ImGui::SameLine();
    if (Button(Label(63))) {
        if (engine::Window* window = host.GetSubsystem<engine::Window>()) {
            window->SetFullScreen(!window->IsFullScreen());
        } else {
            engine::Log::Warning("There is no window to make full screen");
        }
    }
}

void DebugController::DrawQuality() {
    // The renderer has one quality so far; the tab steps through whatever levels it offers.
    static const std::vector<std::string> kLevels = {"Default"};
    const int last = static_cast<int>(kLevels.size()) - 1;
    qualityLevel = std::clamp(qualityLevel, 0, last);
    ImGui::TextUnformatted(Label(64).c_str());
    ImGui::BeginChild("Quality", ImVec2(0.0f, 250.0f), true);
    std::string level = kLevels[static_cast<std::size_t>(qualityLevel)];
    if (qualityLevel == 0) {
        level += " [最低]";
    } else if (qualityLevel == last) {
        level += " [最高]";
    }
    InfoLine(65, level);
    ImGui::EndChild();
    if (Button(Label(66))) {
        qualityLevel = std::max(qualityLevel - 1, 0);
    }
    ImGui::SameLine();
    if (Button(Label(67))) {
        qualityLevel = std::min(qualityLevel + 1, last);
    }
}

void DebugController::DrawTime() {
    ImGui::TextUnformatted(Label(68).c_str());
    ImGui::BeginChild("Time", ImVec2(0.0f, 250.0f), true);
    InfoLine(69, FormatNow("%Y/%m/%d %H:%M:%S"));
    InfoLine(70, std::to_string(static_cast<std::int64_t>(engine::Time::RealtimeSinceStartup())));
    char scale[32];
    std::snprintf(scale, sizeof(scale), "%g", static_cast<double>(engine::Time::TimeScale()));
    InfoLine(71, scale);
    ImGui::EndChild();
    struct Factor {
        const char* text;
        float scale;
    };
    static constexpr Factor kFactors[] = {{"0.1 ", 0.1f}, {"0.2 ", 0.2f}, {"0.5 ", 0.5f}, {"1 ", 1.0f},
                                          {"2 ", 2.0f},   {"5 ", 5.0f},   {"10 ", 10.0f}};
    bool first = true;
    for (const Factor& factor : kFactors) {
        if (!first) {
            ImGui::SameLine();
        }
        first = false;
        if (Button(factor.text + Label(72))) {
            engine::Time::SetTimeScale(factor.scale);
        }
    }
}

void DebugController::DrawEnvironment() {
    if (!systemFacts) {
        systemFacts = std::make_unique<SystemFacts>();
    }
    engine::Host& host = engine::Host::Current();
    const double now = engine::Time::RealtimeSinceStartup();
    if (systemFacts->networkCheckedAt < 0.0 || now - systemFacts->networkCheckedAt >= 1.0) {
        systemFacts->networkUp = LocalNetworkUp();
        systemFacts->networkCheckedAt = now;
    }
    ImGui::TextUnformatted(Label(73).c_str());
    ImGui::BeginChild("Environment", ImVec2(0.0f, 250.0f), true);
    InfoLine(74, engine::Application::ProductName());
    InfoLine(75, engine::Application::Identifier());
    InfoLine(76, engine::Application::Version());
    InfoLine(77, systemFacts->dataPath);
    InfoLine(78, "-");
    InfoLine(79, engine::Application::Version());
    InfoLine(80, host.Options().headless ? "true" : "false");
    // A desktop has no carrier network: reachable through a local network or not at all.
    InfoLine(81, Label(systemFacts->networkUp ? 83 : 82));
    ImGui::EndChild();
    if (Button(Label(85))) {
        host.Quit();
    }
}

} // namespace game
