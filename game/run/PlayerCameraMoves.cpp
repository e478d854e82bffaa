/*
 * Forwards camera requests to one camera control, held through a Ref and looked up again at each
 * call, so a request that comes late is dropped.
 */
#include "run/PlayerCameraMoves.h"

#include "hero/CameraControl.h"

namespace arena {

PlayerCameraMoves::PlayerCameraMoves(game::CameraControl& control) : control(control) {}

void PlayerCameraMoves::MoveCenterTo(const glm::vec3& position, float duration, float staticDuration) {
    if (game::CameraControl* camera = control.Get()) {
        camera->MoveCameraCenterTo(position, duration, staticDuration);
    }
}

void PlayerCameraMoves::Feature() {
    if (game::CameraControl* camera = control.Get()) {
        camera->Zoom(30.0f, 1.0f);
        camera->OffsetTo({0.0f, -15.0f, 0.0f}, {-20.0f, 0.0f, 0.0f}, 1.0f, false);
    }
}

// Undoes both parts of Feature, the zoom and the offset, in a tenth of its time.
void PlayerCameraMoves::ResetFeature() {
    if (game::CameraControl* camera = control.Get()) {
        camera->Zoom(45.0f, 0.1f);
        camera->ResetOffset(0.1f);
    }
}

} // namespace arena
