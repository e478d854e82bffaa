#pragma once

#include <string>

namespace game {

/// Category loggers. Config, Ads and Temp go to the host's log as information, tagged with their
/// category; Network is discarded, so request traffic never reaches the log.
class DebugExt {
public:
    /// Discarded.
    static void Network(const std::string& message);
    /// Logged as "[Config] " + message.
    static void Config(const std::string& message);
    /// Logged as "[Ads] " + message.
    static void Ads(const std::string& message);
    /// Logged as "[Temp] " + message.
    static void Temp(const std::string& message);
};

} // namespace game
