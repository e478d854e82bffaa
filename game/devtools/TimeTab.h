#pragma once

#include "devtools/DebugGui.h"

namespace game {

/// The time tab: the local time, the seconds since start-up and the time scale, with seven buttons that
/// set the time scale from 0.1 to 10.
void DrawTimeTab(DebugGui& gui);

} // namespace game
