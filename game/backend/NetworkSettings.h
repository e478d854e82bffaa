#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace game {

class NetworkConfigLoader;

/// The backend addresses and HTTP client settings the request framework reads.
struct NetworkSettings {
    /// The domain tried first ("host" or "host:port", without scheme).
    std::string serverDomain;
    /// Further domains, in the order they are tried once the first one fails.
    std::vector<std::string> backUpServerDomains;
    std::uint8_t maxConnectionPerServer = 6;
    /// Seconds a whole request may take.
    std::int32_t requestTimeout = 60;
    /// Seconds connecting may take.
    std::int32_t connectionTimeout = 20;
    /// A PEM file of certificate authorities to trust instead of the system's (empty: the system's).
    std::string caFile;

    /// What the configuration asks for: its domains for the server switch, its limits and time-outs.
    static NetworkSettings FromConfig(const NetworkConfigLoader& config);
};

} // namespace game
