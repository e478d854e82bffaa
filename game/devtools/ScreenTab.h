#pragma once

#include "devtools/DebugGui.h"

namespace game {

class DebugController;

/// The screen tab: dots per inch, screen and render sizes and the sleep timeout, with buttons that toggle
/// the sleep timeout, take a screenshot through `console` and toggle full screen.
void DrawScreenTab(DebugGui& gui, DebugController& console);

} // namespace game
