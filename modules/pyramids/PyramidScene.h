#pragma once

namespace engine {
class Host;
}

namespace arena {

/// The pyramid demo: the round balloon with a pyramid grown over each of its triangles on the graphics
/// processor, breathing in and out, turning slowly on a pedestal; the number keys pick its materials.
void BuildPyramidScene(engine::Host& host);

} // namespace arena
