#pragma once

#include <string>

#include <nlohmann/json_fwd.hpp>

namespace game {

/// The outside SDKs' application ids and keys (analytics and ads), per platform.
struct CommonConfig {
    std::string UmengAndroidId;
    std::string UmengIosId;
    std::string TopOnAndroidId;
    std::string TopOnIosId;
    std::string TopOnAndroidKey;
    std::string TopOnIosKey;

    /// The asset's fields; a member of the wrong type fails with `FormatError`, a missing one stays empty.
    static CommonConfig FromJson(const nlohmann::json& asset);
};

} // namespace game
