#include "data/CommonConfig.h"

#include "data/ConfigFields.h"

#include <nlohmann/json.hpp>

namespace game {

CommonConfig CommonConfig::FromJson(const nlohmann::json& asset) {
    ConfigFields fields(asset, "CommonConfig");
    CommonConfig config;
    fields.Read("UmengAndroidId", config.UmengAndroidId);
    fields.Read("UmengIosId", config.UmengIosId);
    fields.Read("TopOnAndroidId", config.TopOnAndroidId);
    fields.Read("TopOnIosId", config.TopOnIosId);
    fields.Read("TopOnAndroidKey", config.TopOnAndroidKey);
    fields.Read("TopOnIosKey", config.TopOnIosKey);
    return config;
}

} // namespace game
