/*
 * Copies the loader's domains, limit and time-outs into fresh settings; `caFile` is not filled
 * here, so it keeps its empty default and the system's authorities apply.
 */
#include "backend/NetworkSettings.h"

#include "data/NetworkConfigLoader.h"

namespace game {

NetworkSettings NetworkSettings::FromConfig(const NetworkConfigLoader& config) {
    NetworkSettings settings;
    settings.serverDomain = config.GetServerDomain();
    settings.backUpServerDomains = config.GetBackUpServerDomain();
    settings.maxConnectionPerServer = config.MaxConnectionPerServer();
    settings.requestTimeout = config.RequestTimeout();
    settings.connectionTimeout = config.ConnectionTimeout();
    return settings;
}

} // namespace game
