#pragma once

#include <string>

namespace game {

/// What the system and environment tabs show of the machine, read from the device once, when the first
/// of them opens.
struct SystemFacts {
    SystemFacts();

    std::string operatingSystem;
    std::string systemMemory;
    std::string processor;
    std::string processorCount;
    /// Filled by the system tab from the graphics context, where there is one.
    std::string graphicsDevice = "-";
    std::string graphicsApi = "-";
    std::string deviceModel;
    std::string deviceName;
    std::string deviceId;
    std::string dataPath;
    /// When the environment tab last looked at the network (real seconds; negative before it first did).
    double networkCheckedAt = -1.0;
    bool networkUp = false;
};

} // namespace game
