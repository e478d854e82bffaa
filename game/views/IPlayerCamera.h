#pragma once

#include <glm/vec3.hpp>

namespace game {

/// What the window manager's camera operations move: the arena camera, handed over by the run's flow
/// when the HUD opens.
class IPlayerCamera {
public:
    virtual ~IPlayerCamera() = default;
    /// Glides the camera to a point and holds it there for `staticDuration`.
    virtual void MoveCenterTo(const glm::vec3& position, float duration, float staticDuration) = 0;
    /// Zooms in on the hero.
    virtual void Feature() = 0;
    /// Undoes `Feature`.
    virtual void ResetFeature() = 0;
};

} // namespace game
