#pragma once

#include <functional>
#include <string>

namespace game {

/// What the window manager needs of the toast component on the "Toast" overlay.
class IToast {
public:
    virtual ~IToast() = default;
    /// Queues a message; queued messages show one after another.
    virtual void ShowToast(const std::string& content) = 0;
    /// Called once the last message has faded and nothing waits.
    virtual void SetOnClear(std::function<void()> onClear) = 0;
};

} // namespace game
