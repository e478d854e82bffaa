/*
 * Collects callbacks in one mutex-guarded list and runs them in reverse order of registration.
 */
#include "engine/core/StaticResets.h"

#include <mutex>
#include <vector>

namespace engine {

namespace {

struct Registry {
    std::mutex mutex;
    std::vector<std::function<void()>> resets;
};

Registry& TheRegistry() {
    static Registry registry;
    return registry;
}

} // namespace

void StaticResets::Register(std::function<void()> reset) {
    Registry& registry = TheRegistry();
    std::lock_guard lock(registry.mutex);
    registry.resets.push_back(std::move(reset));
}

void StaticResets::ResetAll() {
    std::vector<std::function<void()>> resets;
    {
        Registry& registry = TheRegistry();
        std::lock_guard lock(registry.mutex);
        // Emptying the list under the lock and running the callbacks after its release lets a
        // reset call Register without deadlock; what it adds waits for the next ResetAll.
        resets.swap(registry.resets);
    }
    for (auto it = resets.rbegin(); it != resets.rend(); ++it) {
        (*it)();
    }
}

} // namespace engine
