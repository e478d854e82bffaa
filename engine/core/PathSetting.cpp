/*
 * Guards one path with a mutex; the first Set after construction or a reset registers a callback
 * that clears the path and rearms that registration.
 */
#include "engine/core/PathSetting.h"

#include "engine/core/StaticResets.h"

namespace engine {

std::filesystem::path PathSetting::Get() const {
    std::lock_guard lock(mutex);
    return path;
}

void PathSetting::Set(const std::filesystem::path& value) {
    std::lock_guard lock(mutex);
    path = value;
    if (resetRegistered) {
        return;
    }
    resetRegistered = true;
    StaticResets::Register([this] {
        std::lock_guard resetLock(mutex);
        path.clear();
        resetRegistered = false;
    });
}

} // namespace engine
