#pragma once

#include "views/IPlayerCamera.h"

#include "engine/core/Ref.h"

namespace game {
class CameraControl;
}

namespace arena {

/// The window manager's camera moves on the arena camera's controller: a glide to a point, a close-up of
/// the hero and back. Nothing happens once the controller is gone.
class PlayerCameraMoves : public game::IPlayerCamera {
public:
    explicit PlayerCameraMoves(game::CameraControl& control);

    void MoveCenterTo(const glm::vec3& position, float duration, float staticDuration) override;
    /// Narrows the view to 30 degrees over 1 s and tilts the camera down onto the hero.
    void Feature() override;
    /// Back to 45 degrees and no offset, over 0.1 s.
    void ResetFeature() override;

private:
    engine::Ref<game::CameraControl> control;
};

} // namespace arena
