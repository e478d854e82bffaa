#pragma once

namespace game {

/// Registers the window templates of the views under "Prefabs/Windows/<WindowID>" (once per process).
void RegisterViewPrefabs();

} // namespace game
