#pragma once

#include "data/CommonConfig.h"
#include "data/ConfigLoader.h"
#include "kit/Singleton.h"

#include <string>

namespace game {

/// Loads "Config/CommonConfig" once and gives the current platform's SDK ids.
class CommonConfigLoader : public Singleton<CommonConfigLoader>, public ConfigLoader<CommonConfig> {
public:
    /// Loads the asset; a missing one fails with `NullReferenceError`.
    CommonConfigLoader();

    /// The analytics id on Android or iOS, else the empty text.
    std::string UmengId() const;
    /// The ad service's id on Android or iOS, else the empty text.
    std::string TopOnId() const;
    /// The ad service's key on Android or iOS, else the empty text.
    std::string TopOnKey() const;
};

} // namespace game
