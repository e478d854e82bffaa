/*
 * Reaches the Android vibrator service through the Java bridge and sends it vibrate and cancel
 * calls. The calls go through Vibrator(), which looks the service up on first use and keeps it in
 * the class's static fields until the registered reset empties them.
 */
#include "sound/Vibration.h"

#include "engine/core/Application.h"
#include "engine/core/StaticResets.h"
#include "engine/platform/AndroidBridge.h"

namespace game {

engine::AndroidJavaObject& Vibration::Vibrator() {
    if (!playerClass) {
        engine::AndroidJavaClass player(engine::AndroidBridge::PlayerClassName);
        engine::AndroidJavaObject activity = player.GetStatic<engine::AndroidJavaObject>("currentActivity");
        engine::AndroidJavaObject service =
            activity.Call<engine::AndroidJavaObject>("getSystemService", "vibrator");
        // The statics are filled only after the three lookups are done, so if one of them throws,
        // playerClass stays empty and the next call tries again.
        playerClass = std::move(player);
        currentActivity = std::move(activity);
        vibrator = std::move(service);
        engine::StaticResets::Register([] {
            // Emptying playerClass is what makes the next call look the service up again.
            playerClass.reset();
            currentActivity = {};
            vibrator = {};
        });
    }
    return vibrator;
}

void Vibration::Vibrate(std::int64_t milliseconds) {
    Vibrator().Call("vibrate", milliseconds);
}

void Vibration::Vibrate(const std::vector<std::int64_t>& pattern, std::int32_t repeat) {
    Vibrator().Call("vibrate", pattern, repeat);
}

void Vibration::Cancel() {
    Vibrator().Call("cancel");
}

bool Vibration::IsAndroid() {
    return engine::Application::Platform() == engine::RuntimePlatform::Android;
}

bool Vibration::IsIOS() {
    return engine::Application::Platform() == engine::RuntimePlatform::IPhonePlayer;
}

} // namespace game
