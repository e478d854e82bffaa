#pragma once

#include "engine/assets/Assets.h"
#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/core/TypeName.h"

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace game {

/// Reads the configuration asset named after `Config` from the "Config" folder once, at construction,
/// and keeps it in `configModel`. `Config` provides `static Config FromJson(const nlohmann::json&)`.
template <typename Config> class ConfigLoader {
public:
    static inline const std::string CONFIG_DIRECTORY = "Config";

    Config configModel;

protected:
    /// Loads the asset; a missing one logs `missingMessage` as an error (when given) and fails with
    /// `NullReferenceError`.
    explicit ConfigLoader(const char* missingMessage = nullptr) {
        const std::string path = CONFIG_DIRECTORY + "/" + engine::ShortTypeName(typeid(Config));
        std::optional<nlohmann::json> asset = engine::Assets::LoadJson(path);
        if (!asset) {
            if (missingMessage != nullptr) {
                engine::Log::Error(missingMessage);
            }
            throw engine::NullReferenceError("Object reference not set to an instance of an object.");
        }
        configModel = Config::FromJson(*asset);
    }
};

} // namespace game
