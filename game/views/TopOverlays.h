#pragma once

#include <functional>
#include <string>

namespace game {

class UIManager;

/// The overlays shown for a while on the top layer and hidden again once they are done: the cloud
/// transition and the toast.
class TopOverlays {
public:
    /// Plays the cloud transition; a request while the clouds show is ignored.
    static void DisplayTransition(UIManager& ui, std::function<void()> onComplete,
                                  std::function<void()> onInterval);
    /// Shows a toast message; queued messages show one after another.
    static void ShowToast(UIManager& ui, const std::string& content);
};

} // namespace game
