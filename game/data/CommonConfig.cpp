/*
 * Maps the asset's field names to the struct's members. `Parse` deduces the struct from the member
 * pointers, creates it with defaults, then reads the fields in the listed order; the first bad one
 * throws, so no partly filled result is returned.
 */
#include "data/CommonConfig.h"

#include "data/ConfigFields.h"

#include <nlohmann/json.hpp>

namespace game {

CommonConfig CommonConfig::FromJson(const nlohmann::json& asset) {
    return ConfigFields::Parse(asset, ConfigField{"UmengAndroidId", &CommonConfig::UmengAndroidId},
                               ConfigField{"UmengIosId", &CommonConfig::UmengIosId},
                               ConfigField{"TopOnAndroidId", &CommonConfig::TopOnAndroidId},
                               ConfigField{"TopOnIosId", &CommonConfig::TopOnIosId},
                               ConfigField{"TopOnAndroidKey", &CommonConfig::TopOnAndroidKey},
                               ConfigField{"TopOnIosKey", &CommonConfig::TopOnIosKey});
}

} // namespace game
