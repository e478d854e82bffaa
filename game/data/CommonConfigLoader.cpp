/*
 * Picks the Android or iOS variant of each loaded SDK setting at call time. The public getters
 * share one platform switch and return copies, so callers hold no reference into the
 * configuration.
 */
#include "data/CommonConfigLoader.h"

#include "engine/core/Application.h"

namespace game {

namespace {

const std::string& ForPlatform(const std::string& android, const std::string& ios) {
    // Static because the function returns a reference, which must outlive the call.
    static const std::string none;
    switch (engine::Application::Platform()) {
    case engine::RuntimePlatform::Android:
        return android;
    case engine::RuntimePlatform::IPhonePlayer:
        return ios;
    default:
        return none;
    }
}

} // namespace

CommonConfigLoader::CommonConfigLoader() = default;

std::string CommonConfigLoader::UmengId() const {
    return ForPlatform(configModel.UmengAndroidId, configModel.UmengIosId);
}

std::string CommonConfigLoader::TopOnId() const {
    return ForPlatform(configModel.TopOnAndroidId, configModel.TopOnIosId);
}

std::string CommonConfigLoader::TopOnKey() const {
    return ForPlatform(configModel.TopOnAndroidKey, configModel.TopOnIosKey);
}

} // namespace game
