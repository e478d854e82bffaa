#pragma once

#include <functional>

namespace engine {

/// Stand-in for the social SDK: initialisation and the "app activated" report. The desktop build has no
/// social network behind it; the calls are counted so start-up can be checked.
class SocialSdk {
public:
    static bool IsInitialized();
    /// Initialises and calls `onInitComplete` once done (at once here).
    static void Init(std::function<void()> onInitComplete);
    static void ActivateApp();
    static int Activations();
    /// Tests: back to the start.
    static void Reset();
};

} // namespace engine
