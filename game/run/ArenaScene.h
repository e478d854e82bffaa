#pragma once

#include "run/ArenaTunables.h"

#include <string>

namespace engine {
class Host;
class SceneObject;
} // namespace engine

namespace game {
class Player;
}

namespace arena {

/// The arena's physics layers.
struct ArenaLayers {
    static constexpr int Ground = 8;
    static constexpr int Obstacle = 9;
    static constexpr int Hero = 10;
    static constexpr int Balloon = 11;
    static constexpr int Pickable = 12;
    static constexpr int Bullet = 13;
};

/// Resource paths of the arena's templates.
struct ArenaPrefabs {
    static inline const std::string Hero = "Prefabs/Hero";
    static inline const std::string Dagger = "Prefabs/Bullets/Dagger";
    static inline const std::string Shuriken = "Prefabs/Bullets/Shuriken";
    static inline const std::string Coin = "Prefabs/Pickables/Coin";
    static constexpr int BalloonKinds = 6;
    /// The balloon template of a unit type (0 to 5).
    static std::string Balloon(int unitType);
    /// The model of a unit type's balloon (0 to 5).
    static std::string BalloonModel(int unitType);
};

/// Registers the builders of the arena's templates (once per process; later calls do nothing). The
/// builders read the tunables of the scene being built.
void RegisterArenaPrefabs();

/// Builds the one scene of the game from the shipped tunables: floor, walls and obstacles on their
/// layers, the camera, the light, the pools, the balloon manager, the mission controller and the hero.
/// Hands the run's flow the balloon manager and the camera control; returns the hero.
game::Player& BuildArenaScene(engine::Host& host);
/// The same with the given tunables.
game::Player& BuildArenaScene(engine::Host& host, const ArenaTunables& tunables);

/// With `balloons` above 0: caps the arena at that many balloons and tops it up to them, the six kinds in
/// turn (the waves add nothing past the cap). Call once a frame.
void KeepCrowd(int balloons);

/// Adds the start-up manager: the loading view opens at the first frame, the home view (the HUD) after
/// 0.2 s, and with it the pause and the first choice of skill.
void AddStartUp(engine::Host& host);

} // namespace arena
