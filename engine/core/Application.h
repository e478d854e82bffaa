#pragma once

#include "engine/core/AppInfo.h"

#include <string>

namespace engine {

/// The platform the host reports; the desktop build is `LinuxPlayer`, tests may pretend otherwise.
enum class RuntimePlatform { LinuxPlayer, Android, IPhonePlayer, WindowsPlayer, OSXPlayer, LinuxEditor };

/// Application settings and facts of the running host.
class Application {
public:
    /// Frames per second the host paces a windowed run to; -1 leaves it to the display.
    static int TargetFrameRate();
    static void SetTargetFrameRate(int framesPerSecond);
    static RuntimePlatform Platform();
    static void SetPlatform(RuntimePlatform platform);
    static bool IsMobilePlatform();
    /// The application's identity, as the app gave it (empty until it does).
    static const AppInfo& Info();
    /// App side: who the application is; kept across `Reset`.
    static void SetInfo(AppInfo info);
    static const std::string& Version() { return Info().version; }
    static const std::string& Identifier() { return Info().identifier; }
    static const std::string& ProductName() { return Info().productName; }
    /// Whether the application is in the foreground.
    static bool IsFocused();
    /// Host side: records a focus change.
    static void SetFocused(bool focused);
    /// Host side: back to the start settings.
    static void Reset();
};

/// Orientation the screen is held in.
enum class ScreenOrientation { Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight, AutoRotation };

/// Screen settings of the running host.
class Screen {
public:
    /// `SleepTimeout` value that keeps the screen on.
    static constexpr int NeverSleep = -1;
    /// `SleepTimeout` value that follows the system.
    static constexpr int SystemSetting = -2;

    static int SleepTimeout();
    static void SetSleepTimeout(int value);
    static ScreenOrientation Orientation();
    static void SetOrientation(ScreenOrientation orientation);
    /// Size of the window (or of the virtual screen in a headless run), in pixels.
    static int Width();
    static int Height();
    static float Dpi();
    /// Host side: the window was resized.
    static void SetSize(int width, int height);
    /// Host side: back to the start settings.
    static void Reset();
};

} // namespace engine
