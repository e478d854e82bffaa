#pragma once

#include <functional>

namespace engine {

/// When the X display goes away under a window (the window destroyed from outside, as `xkill` does, or the
/// server gone), Xlib ends the process from inside its own call, with nothing saved. `WatchDisplayLoss`
/// lets the program finish first: `finish` runs there, must not touch the window, drawing or input (the
/// connection is gone), and returns the exit code the process then ends with. Nothing on other video
/// drivers.
void WatchDisplayLoss(std::function<int()> finish);

} // namespace engine
