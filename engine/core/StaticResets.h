#pragma once

#include <functional>

namespace engine {

/// One registry for process-wide state (singletons and the like), so tests can start each case clean.
class StaticResets {
public:
    /// Registers `reset` to run on the next `ResetAll`; each registration runs once.
    static void Register(std::function<void()> reset);
    /// Runs every registered reset, newest first, and forgets them.
    static void ResetAll();
};

} // namespace engine
