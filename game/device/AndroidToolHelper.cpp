/*
 * Answers device questions and drives shaking through static methods of a Java tool class, and
 * opens the share sheet through an Android intent. The calls share the static `androidJavaObject`
 * and `currentActivity`, which `SetUp` fills on first use, so it has to run before either is
 * touched. Off Android the queries and shake calls return fixed answers without reaching the
 * bridge.
 */
#include "device/AndroidToolHelper.h"

#include "engine/core/Application.h"
#include "engine/core/StaticResets.h"
#include "engine/platform/AndroidBridge.h"
#include "engine/platform/DeviceInfo.h"

#include <algorithm>
#include <variant>

namespace game {

namespace {

// Changes only ASCII a to z, so a country code comes out the same under every locale.
std::string UpperInvariant(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) {
        return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
    });
    return text;
}

} // namespace

bool AndroidToolHelper::OffAndroid() {
    return engine::Application::Platform() != engine::RuntimePlatform::Android;
}

// Does its work once: a non-null `androidJavaObject` marks it as done, and later calls return at
// once.
void AndroidToolHelper::SetUp() {
    if (!androidJavaObject.IsNull()) {
        return;
    }
    // The desktop answers are registered only if the bridge has no class of this name, so an
    // existing one is never replaced.
    if (!engine::AndroidBridge::HasClass(DeviceToolClassName)) {
        engine::AndroidBridge::RegisterClass(DeviceToolClassName, DesktopDeviceTool());
    }
    engine::AndroidJavaObject tool(DeviceToolClassName);
    engine::AndroidJavaClass player(engine::AndroidBridge::PlayerClassName);
    currentActivity = player.GetStatic<engine::AndroidJavaObject>("currentActivity");
    // Assigned after all the lookups: if one of them throws, the object stays null and the next
    // call tries again.
    androidJavaObject = std::move(tool);
    // The reset empties both statics, so the next call sets everything up anew and registers its
    // reset again.
    engine::StaticResets::Register([] {
        androidJavaObject = {};
        currentActivity = {};
    });
}

// The desktop's answers: the locale's country, no mobile network or SIM, the standard time zone, not an
// emulator; shaking does nothing.
engine::JavaClassDefinition AndroidToolHelper::DesktopDeviceTool() {
    using Args = engine::JavaArgs;
    engine::JavaClassDefinition tool;
    tool.constructor = [](engine::JavaInstance&, const Args&) {};
    tool.staticMethods["getLocaleCountry"] = [](const Args&) -> engine::JavaValue {
        return engine::DeviceInfo::LocaleCountry();
    };
    tool.staticMethods["getNetworkCountry"] = [](const Args&) -> engine::JavaValue { return std::string(); };
    tool.staticMethods["getSimCountry"] = [](const Args&) -> engine::JavaValue { return std::string(); };
    tool.staticMethods["getTimezone"] = [](const Args&) -> engine::JavaValue {
        // Whole hours, rounded toward zero: 19800 seconds (5.5 hours) gives 5 and -12600 gives -3.
        return static_cast<std::int32_t>(engine::DeviceInfo::StandardUtcOffsetSeconds() / 3600);
    };
    tool.staticMethods["isEmulator"] = [](const Args&) -> engine::JavaValue { return false; };
    tool.staticMethods["openShake"] = [](const Args& args) -> engine::JavaValue {
        // Only the leading integer is checked; the activity that `OpenShake` passes after it is
        // ignored.
        if (args.empty() || std::get_if<std::int32_t>(&args[0]) == nullptr) {
            throw engine::AndroidJavaException("Wrong argument type for openShake");
        }
        return {};
    };
    tool.staticMethods["closeShake"] = [](const Args&) -> engine::JavaValue { return {}; };
    return tool;
}

// Shared path of the three country queries: `method` names the static Java method, and the
// upper-casing makes answers comparable. Off Android each of them gives "CN".
std::string AndroidToolHelper::CountryFrom(const char* method) {
    if (OffAndroid()) {
        return UpperInvariant("cn");
    }
    SetUp();
    return UpperInvariant(androidJavaObject.CallStatic<std::string>(method, currentActivity));
}

std::string AndroidToolHelper::GetCountry() {
    return CountryFrom("getLocaleCountry");
}

std::string AndroidToolHelper::GetNetworkCountry() {
    return CountryFrom("getNetworkCountry");
}

std::string AndroidToolHelper::GetSimCountry() {
    return CountryFrom("getSimCountry");
}

std::int32_t AndroidToolHelper::GetTimezone() {
    // Off Android the answer is a fixed 0, whatever the machine's own time zone.
    if (OffAndroid()) {
        return 0;
    }
    SetUp();
    return androidJavaObject.CallStatic<std::int32_t>("getTimezone");
}

bool AndroidToolHelper::IsEmulator() {
    if (OffAndroid()) {
        return false;
    }
    SetUp();
    return androidJavaObject.CallStatic<bool>("isEmulator");
}

void AndroidToolHelper::OpenShake(std::int32_t time) {
    if (OffAndroid()) {
        return;
    }
    SetUp();
    androidJavaObject.CallStatic("openShake", time, currentActivity);
}

void AndroidToolHelper::CloseShake() {
    if (OffAndroid()) {
        return;
    }
    SetUp();
    androidJavaObject.CallStatic("closeShake", currentActivity);
}

void AndroidToolHelper::Share(const std::string& shareText, const std::string& subject) {
    // Needed for `currentActivity`, which starts the chooser at the end; the tool object itself
    // plays no part in sharing.
    SetUp();
    // The class handle serves the static constants and `createChooser`, while the object below is
    // the intent being filled.
    engine::AndroidJavaClass intentClass("android.content.Intent");
    engine::AndroidJavaObject intent("android.content.Intent");
    intent.Call<engine::AndroidJavaObject>("setAction", intentClass.GetStatic<std::string>("ACTION_SEND"));
    intent.Call<engine::AndroidJavaObject>("setType", "text/plain");
    intent.Call<engine::AndroidJavaObject>("putExtra", intentClass.GetStatic<std::string>("EXTRA_TEXT"),
                                           shareText);
    intent.Call<engine::AndroidJavaObject>("putExtra", intentClass.GetStatic<std::string>("EXTRA_SUBJECT"),
                                           subject);
    // Wraps the finished intent so that the user picks the receiving app, with `subject` doubling
    // as the chooser's title.
    engine::AndroidJavaObject chooser =
        intentClass.CallStatic<engine::AndroidJavaObject>("createChooser", intent, subject);
    currentActivity.Call("startActivity", chooser);
}

} // namespace game
