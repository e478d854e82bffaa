#pragma once

#include "engine/core/AppInfo.h"

namespace arena {

/// Who the game is, for the host, the saves and the platform; the version comes from the build.
inline engine::AppInfo ProductInfo() {
    return {"com.poparena.game", "Pop Arena", POP_VERSION, "pop-arena"};
}

} // namespace arena
