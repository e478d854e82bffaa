#pragma once

#include "kit/AIProperties.h"

#include <string>

namespace engine {
class Host;
class Navigation;
} // namespace engine

namespace arena {

/// The flock demo: a 16 x 16 arena with walls and blocks, a hero walking a loop around them, and a flock
/// of boids following the hero, re-planning over the shipped navigation graph when it gets away.
void BuildFlockScene(engine::Host& host);

/// The arena's colliders alone (ground and obstacles), what `pop-tool nav scan` scans.
void AddFlockArenaColliders(engine::Host& host);
/// The flock's weights and limits in the demo (ground on layer 8, obstacles on layer 9).
game::AIProperties FlockTuning();
/// Sets the layers and agent sizes the demo's graph is scanned with.
void ConfigureFlockNavigation(engine::Navigation& navigation);

/// Resource path (under "Custom/") of the shipped graph.
inline const std::string FlockGraphResource = "Nav/FlockArena.bytes";
/// Boids in the demo's flock.
inline constexpr int FlockBoids = 60;

} // namespace arena
