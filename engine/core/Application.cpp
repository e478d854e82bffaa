/*
 * Holds the process-wide application and screen settings that the static accessors read and write.
 * The settings live in two file-local structs whose member initialisers double as the start
 * settings, so a reset is the assignment of a fresh struct, and a new field is covered once it has
 * an initialiser. The setters just store their value; no change is announced from here.
 */
#include "engine/core/Application.h"

namespace engine {

namespace {

struct AppSettings {
    int targetFrameRate = -1;
    RuntimePlatform platform = RuntimePlatform::LinuxPlayer;
    bool focused = true;
};

struct ScreenSettings {
    int sleepTimeout = Screen::SystemSetting;
    ScreenOrientation orientation = ScreenOrientation::Portrait;
    int width = 1080;
    int height = 1920;
    float dpi = 160.0f;
};

AppSettings app;
ScreenSettings screen;

} // namespace

int Application::TargetFrameRate() {
    return app.targetFrameRate;
}
void Application::SetTargetFrameRate(int framesPerSecond) {
    app.targetFrameRate = framesPerSecond;
}
RuntimePlatform Application::Platform() {
    return app.platform;
}
void Application::SetPlatform(RuntimePlatform platform) {
    app.platform = platform;
}
// Follows whatever SetPlatform stored last, so a test can switch mobile behaviour on.
bool Application::IsMobilePlatform() {
    return app.platform == RuntimePlatform::Android || app.platform == RuntimePlatform::IPhonePlayer;
}

namespace {

// A function-local static is built on first call, so it is ready even during another file's static
// initialisation. It sits outside `app`, which is why Reset leaves it alone.
AppInfo& TheInfo() {
    static AppInfo info;
    return info;
}

} // namespace

const AppInfo& Application::Info() {
    return TheInfo();
}

void Application::SetInfo(AppInfo info) {
    TheInfo() = std::move(info);
}

bool Application::IsFocused() {
    return app.focused;
}
void Application::SetFocused(bool focused) {
    app.focused = focused;
}
void Application::Reset() {
    app = AppSettings{};
}

int Screen::SleepTimeout() {
    return screen.sleepTimeout;
}
void Screen::SetSleepTimeout(int value) {
    screen.sleepTimeout = value;
}
ScreenOrientation Screen::Orientation() {
    return screen.orientation;
}
void Screen::SetOrientation(ScreenOrientation orientation) {
    screen.orientation = orientation;
}
int Screen::Width() {
    return screen.width;
}
int Screen::Height() {
    return screen.height;
}
float Screen::Dpi() {
    return screen.dpi;
}

void Screen::SetSize(int width, int height) {
    screen.width = width;
    screen.height = height;
}

void Screen::Reset() {
    screen = ScreenSettings{};
}

} // namespace engine
