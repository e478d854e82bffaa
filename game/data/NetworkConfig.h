#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace game {

/// The backend's addresses, the HTTP client's limits and time-outs, and the application's credentials.
struct NetworkConfig {
    /// Environment variable that supplies `SecretKey` (the shipped asset leaves it empty).
    static constexpr const char* SecretKeyVariable = "POP_BACKEND_SECRET";

    std::string DevServerDomain;
    std::string ProServerDomain;
    std::vector<std::string> ProServerDomainBackUp;
    std::uint8_t MaxConnectionPerServer = 0;
    std::int32_t RequestTimeout = 0;
    std::int32_t ConnectionTimeout = 0;
    std::string ApplicationId;
    std::string SecretKey;

    /// The asset's fields, with `SecretKey` from POP_BACKEND_SECRET when that is set.
    static NetworkConfig FromJson(const nlohmann::json& asset);
};

} // namespace game
