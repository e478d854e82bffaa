#pragma once

#include "data/ConfigLoader.h"
#include "data/NetworkConfig.h"
#include "kit/Singleton.h"

#include <cstdint>
#include <string>
#include <vector>

namespace game {

/// Loads "Config/NetworkConfig" once and gives the backend's addresses, limits and credentials.
class NetworkConfigLoader : public Singleton<NetworkConfigLoader>, public ConfigLoader<NetworkConfig> {
public:
    /// Loads the asset; a missing one logs an error and fails with `NullReferenceError`.
    NetworkConfigLoader();

    bool IsProductServer() const { return isProductServer; }
    void SetIsProductServer(bool value) { isProductServer = value; }

    /// The production address, or the development one when the switch is off.
    const std::string& GetServerDomain() const;
    /// The production backups, or just the development address when the switch is off.
    std::vector<std::string> GetBackUpServerDomain() const;
    const std::string& DevSerDomain() const { return configModel.DevServerDomain; }
    const std::string& ProServerDomain() const { return configModel.ProServerDomain; }
    /// The production backups, whatever the switch.
    const std::vector<std::string>& BackUpServerDomain() const { return configModel.ProServerDomainBackUp; }
    std::uint8_t MaxConnectionPerServer() const { return configModel.MaxConnectionPerServer; }
    std::int32_t RequestTimeout() const { return configModel.RequestTimeout; }
    std::int32_t ConnectionTimeout() const { return configModel.ConnectionTimeout; }
    const std::string& ApplicationId() const { return configModel.ApplicationId; }
    /// The backend secret; keep it out of logs.
    const std::string& SecretKey() const { return configModel.SecretKey; }

    bool isProductServer = true;
};

} // namespace game
