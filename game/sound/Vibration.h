#pragma once

#include "engine/platform/AndroidJavaObject.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace game {

/// The phone's vibrator, through the Android bridge (on the desktop a gamepad's rumble, if one is open).
class Vibration {
public:
    static inline std::optional<engine::AndroidJavaClass> playerClass;
    static inline engine::AndroidJavaObject currentActivity;
    static inline engine::AndroidJavaObject vibrator;
    static constexpr std::int64_t WEAK = 50;
    static constexpr std::int64_t MEDIUM = 200;
    static constexpr std::int64_t LONG = 500;
    static constexpr std::int64_t EXTRA = 1000;

    /// Vibrates for `milliseconds`.
    static void Vibrate(std::int64_t milliseconds);
    /// Vibrates by `pattern` (waits and vibrations in turn, in milliseconds), repeating from index `repeat`
    /// (-1: once).
    static void Vibrate(const std::vector<std::int64_t>& pattern, std::int32_t repeat);
    /// Stops a vibration.
    static void Cancel();
    /// Always true: the vibrator is not asked.
    static bool HasVibrator() { return true; }
    /// Whether the host runs on Android.
    static bool IsAndroid();
    /// Whether the host runs on iOS.
    static bool IsIOS();

private:
    static engine::AndroidJavaObject& Vibrator();
};

} // namespace game
