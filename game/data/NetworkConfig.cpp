/*
 * Builds the network settings from a JSON asset, then lets the environment replace the secret.
 */
#include "data/NetworkConfig.h"

#include "data/ConfigFields.h"

#include <cstdlib>

#include <nlohmann/json.hpp>

namespace game {

NetworkConfig NetworkConfig::FromJson(const nlohmann::json& asset) {
    NetworkConfig config =
        ConfigFields::Parse(asset, ConfigField{"DevServerDomain", &NetworkConfig::DevServerDomain},
                            ConfigField{"ProServerDomain", &NetworkConfig::ProServerDomain},
                            ConfigField{"ProServerDomainBackUp", &NetworkConfig::ProServerDomainBackUp},
                            ConfigField{"MaxConnectionPerServer", &NetworkConfig::MaxConnectionPerServer},
                            ConfigField{"RequestTimeout", &NetworkConfig::RequestTimeout},
                            ConfigField{"ConnectionTimeout", &NetworkConfig::ConnectionTimeout},
                            ConfigField{"ApplicationId", &NetworkConfig::ApplicationId},
                            ConfigField{"SecretKey", &NetworkConfig::SecretKey});
    // Runs after the parse, so the variable wins over the asset's field. getenv gives null only
    // when the variable is unset, so one set to an empty text still replaces the asset's secret.
    if (const char* secret = std::getenv(SecretKeyVariable)) {
        config.SecretKey = secret;
    }
    return config;
}

} // namespace game
