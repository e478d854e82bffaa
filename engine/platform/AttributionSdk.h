#pragma once

#include <string>

namespace engine {

/// Desktop stand-in of the attribution SDK: it knows one identifier per installation.
class AttributionSdk {
public:
    /// Key of the identifier in the key-value store.
    static constexpr const char* InstallationIdKey = "attribution.installation-id";

    /// The installation's identifier (a random UUID made on first use and kept in the key-value store).
    static std::string InstallationId();
};

} // namespace engine
