#include "devtools/SystemFacts.h"

#include "devtools/DebugGui.h"

#include "engine/kv/DataDirectory.h"
#include "engine/platform/DeviceInfo.h"

#include <exception>

namespace game {

namespace {

// The player data folder, or why there is none (the run may have named no folder).
std::string DataPath() {
    try {
        return engine::DataDirectory::Path().string();
    } catch (const std::exception& error) {
        return error.what();
    }
}

} // namespace

SystemFacts::SystemFacts()
    : operatingSystem(engine::DeviceInfo::OperatingSystem()),
      systemMemory(DebugGui::Megabytes(engine::DeviceInfo::SystemMemoryBytes())),
      processor(engine::DeviceInfo::ProcessorType()),
      processorCount(std::to_string(engine::DeviceInfo::ProcessorCount())),
      deviceModel(engine::DeviceInfo::DeviceModel()), deviceName(engine::DeviceInfo::DeviceName()),
      deviceId(engine::DeviceInfo::DeviceUniqueIdentifier()), dataPath(DataPath()) {}

} // namespace game
