#pragma once

#include "devtools/DebugGui.h"
#include "devtools/SystemFacts.h"

#include <memory>

namespace game {

/// The environment tab: the application's name, identifier, version and data folder, whether the machine
/// is on a network (looked at once a second), and a button that quits.
void DrawEnvironmentTab(DebugGui& gui, std::unique_ptr<SystemFacts>& facts);

} // namespace game
