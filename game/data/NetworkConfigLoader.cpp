#include "data/NetworkConfigLoader.h"

#include "engine/assets/Assets.h"
#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/core/TypeName.h"

namespace game {

NetworkConfigLoader::NetworkConfigLoader() {
    const std::string path = CONFIG_DIRECTORY + "/" + engine::ShortTypeName(typeid(NetworkConfig));
    std::optional<nlohmann::json> asset = engine::Assets::LoadJson(path);
    if (!asset) {
        engine::Log::Error("请创建相关的配置信息");
        throw engine::NullReferenceError("Object reference not set to an instance of an object.");
    }
    configModel = NetworkConfig::FromJson(*asset);
}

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
