/*
 * Loads the network settings through the base loader and picks addresses by a switch that is read
 * at each call, so flipping it affects later calls only.
 */
#include "data/NetworkConfigLoader.h"

namespace game {

NetworkConfigLoader::NetworkConfigLoader() : ConfigLoader("请创建相关的配置信息") {}

const std::string& NetworkConfigLoader::GetServerDomain() const {
    return isProductServer ? configModel.ProServerDomain : configModel.DevServerDomain;
}

std::vector<std::string> NetworkConfigLoader::GetBackUpServerDomain() const {
    if (isProductServer) {
        return configModel.ProServerDomainBackUp;
    }
    return {configModel.DevServerDomain};
}

} // namespace game
