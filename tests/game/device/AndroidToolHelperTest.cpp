/*
 * Checks the device helper and the vibration wrapper on the host, against an AndroidBridge that
 * runs Java-like classes in process and records calls and started activities. The platform
 * reported by Application decides whether the device queries and shake calls answer by themselves
 * or go through the bridge, so tests that need the second path hold an OnAndroid guard. Share and
 * Vibration reach the bridge without that guard. The bridge is static, so its records are compared
 * with a saved count or read right after the call under test.
 */
#include "device/AndroidToolHelper.h"
#include "engine/core/Application.h"
#include "engine/platform/AndroidBridge.h"
#include "sound/Vibration.h"

#include <gtest/gtest.h>

namespace game {
namespace {

// Switches the host's reported platform to Android for one test.
class OnAndroid {
public:
    OnAndroid() { engine::Application::SetPlatform(engine::RuntimePlatform::Android); }
    // Runs on every way out of the test, including a failed ASSERT or an exception, so later tests
    // do not inherit the Android platform.
    ~OnAndroid() { engine::Application::Reset(); }
};

TEST(AndroidToolHelper, OffAndroidGivesFixedAnswersWithoutTheBridge) {
    // The counter is cumulative and may already hold calls from before, so the test compares it
    // with this starting value and not with zero.
    const std::size_t calls = engine::AndroidBridge::CallCount();
    EXPECT_EQ(AndroidToolHelper::GetCountry(), "CN");
    EXPECT_EQ(AndroidToolHelper::GetNetworkCountry(), "CN");
    EXPECT_EQ(AndroidToolHelper::GetSimCountry(), "CN");
    EXPECT_EQ(AndroidToolHelper::GetTimezone(), 0);
    EXPECT_FALSE(AndroidToolHelper::IsEmulator());
    AndroidToolHelper::OpenShake(3);
    AndroidToolHelper::CloseShake();
    EXPECT_EQ(engine::AndroidBridge::CallCount(), calls);
}

TEST(AndroidToolHelper, OnAndroidAsksTheToolClassAndUpperCasesCountries) {
    OnAndroid android;
    engine::JavaClassDefinition tool;
    tool.constructor = [](engine::JavaInstance&, engine::JavaArgs) {};
    // The answer is lower case on purpose: "DE" below can then only come from the helper's own
    // upper-casing.
    tool.staticMethods["getLocaleCountry"] = [](engine::JavaArgs args) -> engine::JavaValue {
        EXPECT_EQ(args.size(), 1u) << "the activity is passed";
        return std::string("de");
    };
    tool.staticMethods["getTimezone"] = [](engine::JavaArgs) -> engine::JavaValue { return std::int32_t{8}; };
    tool.staticMethods["isEmulator"] = [](engine::JavaArgs) -> engine::JavaValue { return true; };
    // The helper looks its class up by this same constant, so the definition must be registered
    // before the first query.
    engine::AndroidBridge::RegisterClass(AndroidToolHelper::DeviceToolClassName, tool);
    EXPECT_EQ(AndroidToolHelper::GetCountry(), "DE");
    EXPECT_EQ(AndroidToolHelper::GetTimezone(), 8);
    EXPECT_TRUE(AndroidToolHelper::IsEmulator());
    // The definition above has no method for the SIM country. The error must reach the caller; the
    // fixed "CN" used off Android is no fallback here.
    EXPECT_THROW(AndroidToolHelper::GetSimCountry(), engine::AndroidJavaException)
        << "a missing Android method fails the call";
}

// Registers no class of its own, so the desktop definition answers. The country is checked only
// for not throwing, as its value is not pinned.
TEST(AndroidToolHelper, DesktopToolClassAnswersOnAndroidToo) {
    OnAndroid android;
    EXPECT_NO_THROW(AndroidToolHelper::GetCountry());
    EXPECT_FALSE(AndroidToolHelper::IsEmulator());
    EXPECT_NO_THROW(AndroidToolHelper::OpenShake(2));
    EXPECT_NO_THROW(AndroidToolHelper::CloseShake());
}

// Two intents are nested: the chooser carries the title, and the SEND intent with the text travels
// inside it as an extra. The second argument is used twice, as chooser title and as subject.
TEST(AndroidToolHelper, ShareStartsOneChooserOverAPlainTextIntent) {
    AndroidToolHelper::Share("I popped 300 balloons", "Pop Arena");
    const auto& started = engine::AndroidBridge::StartedActivities();
    // Must be an ASSERT, because the next line reads element 0.
    ASSERT_EQ(started.size(), 1u);
    const engine::AndroidJavaObject& chooser = started[0];
    EXPECT_EQ(chooser.Call<std::string>("getAction"), "android.intent.action.CHOOSER");
    EXPECT_EQ(chooser.Call<std::string>("getStringExtra", "android.intent.extra.TITLE"), "Pop Arena");
    const auto intent =
        chooser.Call<engine::AndroidJavaObject>("getParcelableExtra", "android.intent.extra.INTENT");
    EXPECT_EQ(intent.Call<std::string>("getAction"), "android.intent.action.SEND");
    EXPECT_EQ(intent.Call<std::string>("getType"), "text/plain");
    EXPECT_EQ(intent.Call<std::string>("getStringExtra", "android.intent.extra.TEXT"),
              "I popped 300 balloons");
    EXPECT_EQ(intent.Call<std::string>("getStringExtra", "android.intent.extra.SUBJECT"), "Pop Arena");
}

// Reads the effect from the vibrator object's lastVibration field, which holds milliseconds.
// std::get throws if the field is not stored as a 64-bit integer.
TEST(Vibration, DrivesTheVibratorService) {
    Vibration::Vibrate(Vibration::WEAK);
    EXPECT_EQ(engine::AndroidBridge::RecentCalls().back(), "android.os.Vibrator.vibrate");
    EXPECT_EQ(std::get<std::int64_t>(Vibration::vibrator.Instance()->fields.at("lastVibration")), 50);
    Vibration::Vibrate({0, 100, 50, 200}, -1);
    // A pattern alternates pause and buzz, starting with a pause: 0 off, 100 on, 50 off, 200 on.
    // The 300 is 100 + 200; the pauses are left out. The -1 means no repeat.
    EXPECT_EQ(std::get<std::int64_t>(Vibration::vibrator.Instance()->fields.at("lastVibration")), 300);
    Vibration::Cancel();
    EXPECT_EQ(engine::AndroidBridge::RecentCalls().back(), "android.os.Vibrator.cancel");
    EXPECT_TRUE(Vibration::HasVibrator());
    // Reports the host's platform, so it is false even though the vibrator calls above went
    // through.
    EXPECT_FALSE(Vibration::IsAndroid());
}

} // namespace
} // namespace game
