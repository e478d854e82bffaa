#pragma once

#include "engine/core/StaticResets.h"

#include <memory>
#include <mutex>

namespace game {

/// One process-wide instance of a plain class, created on first use.
/// Derive as `class Manager : public Singleton<Manager>`; T needs an argument-free constructor.
template <typename T> class Singleton {
public:
    /// The instance, created under the lock on first use. A failing constructor leaves it empty.
    static T& Instance() {
        std::lock_guard lock(_lock);
        if (!_instance) {
            _instance = std::make_unique<T>();
            engine::StaticResets::Register([] {
                std::lock_guard resetLock(_lock);
                _instance.reset();
            });
        }
        return *_instance;
    }

    virtual ~Singleton() = default;

    /// Empty by default; nothing calls it.
    virtual void OnStart() {}

protected:
    Singleton() = default;

private:
    static inline std::mutex _lock;
    static inline std::unique_ptr<T> _instance;
};

} // namespace game
