#include "data/NetworkConfig.h"

#include "data/ConfigFields.h"

#include <cstdlib>

#include <nlohmann/json.hpp>

namespace game {

NetworkConfig NetworkConfig::FromJson(const nlohmann::json& asset) {
    ConfigFields fields(asset, "NetworkConfig");
    NetworkConfig config;
    fields.Read("DevServerDomain", config.DevServerDomain);
    fields.Read("ProServerDomain", config.ProServerDomain);
    fields.Read("ProServerDomainBackUp", config.ProServerDomainBackUp);
    fields.Read("MaxConnectionPerServer", config.MaxConnectionPerServer);
    fields.Read("RequestTimeout", config.RequestTimeout);
    fields.Read("ConnectionTimeout", config.ConnectionTimeout);
    fields.Read("ApplicationId", config.ApplicationId);
    fields.Read("SecretKey", config.SecretKey);
    if (const char* secret = std::getenv(SecretKeyVariable)) {
        config.SecretKey = secret;
    }
    return config;
}

} // namespace game
