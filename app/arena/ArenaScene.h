#pragma once

namespace engine {
class Host;
}

namespace arena {

/// Builds the one scene of the game: the arena ground; the managers add themselves as they are first used.
void BuildArenaScene(engine::Host& host);

} // namespace arena
