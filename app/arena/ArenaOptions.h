#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace arena {

/// What a run of the game was asked to do, from its command line.
struct ArenaOptions {
    bool headless = false;
    double seconds = 10.0;
    std::uint64_t seed = 1;
    bool realtime = false;
    std::string dataDir;
    std::string assetsDir;
    std::string reportFile;
};

} // namespace arena
