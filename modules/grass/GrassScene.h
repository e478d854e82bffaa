#pragma once

namespace engine {
class Host;
}

namespace arena {

/// The grass demo: a field of swaying grass patches with the hero and a balloon dog walking through it on
/// the arrow keys, pushing the blades aside and leaving a trail of pressed grass.
void BuildGrassScene(engine::Host& host);

} // namespace arena
