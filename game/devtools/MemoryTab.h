#pragma once

#include "devtools/DebugGui.h"

namespace game {

/// The memory tab: what the system and the allocator say of this process, a button that drops cached
/// assets nothing uses and one that gives the heap's free pages back.
void DrawMemoryTab(DebugGui& gui);

} // namespace game
