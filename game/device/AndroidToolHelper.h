#pragma once

#include "engine/platform/AndroidBridge.h"
#include "engine/platform/AndroidJavaObject.h"

#include <cstdint>
#include <string>

namespace game {

/// The application's Android tool class (country codes, time zone, emulator test, shake) and the system
/// share dialog. Off Android the tool's operations give fixed answers without touching the bridge.
class AndroidToolHelper {
public:
    /// The tool class on the Java side; off a device it is the desktop stand-in registered on first use.
    static constexpr const char* DeviceToolClassName = "com.poparena.android.DeviceTool";

    static inline engine::AndroidJavaObject androidJavaObject;
    static inline engine::AndroidJavaObject currentActivity;

    /// The device locale's country, upper-cased ("CN" off Android).
    static std::string GetCountry();
    /// The mobile network's country, upper-cased ("CN" off Android).
    static std::string GetNetworkCountry();
    /// The SIM card's country, upper-cased ("CN" off Android).
    static std::string GetSimCountry();
    /// The tool's time zone (0 off Android).
    static std::int32_t GetTimezone();
    /// Whether the device is an emulator (false off Android).
    static bool IsEmulator();
    /// Starts the shake feature for `time` (nothing off Android).
    static void OpenShake(std::int32_t time);
    /// Stops the shake feature (nothing off Android).
    static void CloseShake();
    /// Opens the system share chooser for `shareText`, titled `subject`.
    static void Share(const std::string& shareText, const std::string& subject);

private:
    static bool OffAndroid();
    static void SetUp();
    static engine::JavaClassDefinition DesktopDeviceTool();
    static std::string CountryFrom(const char* method);
};

} // namespace game
