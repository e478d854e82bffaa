/*
 * Turns a camera and a target size in pixels into the combined matrix, frustum planes and scale
 * factors that the drawing passes cull and size with.
 */
#include "engine/render/RenderView.h"

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

#include <cmath>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

namespace engine {

RenderView RenderView::Of(const Camera& camera, int width, int height) {
    RenderView view;
    view.camera = &camera;
    view.viewProjection =
        camera.ProjectionMatrix(static_cast<float>(width) / static_cast<float>(height)) * camera.ViewMatrix();
    view.cullingMask = camera.CullingMask();
    view.eye = camera.GetTransform().Position();
    view.forward = camera.GetTransform().Forward();
    view.tanHalfFov = std::tan(glm::radians(camera.FieldOfView()) * 0.5f);
    view.halfHeightPixels = static_cast<float>(height) * 0.5f;
    // Transposed so that m[i] is row i: a point has -w <= x <= w in clip space, so row 3 plus or
    // minus row 0 gives the left and right planes.
    const glm::mat4 m = glm::transpose(view.viewProjection);
    view.planes = {m[3] + m[0], m[3] - m[0], m[3] + m[1], m[3] - m[1], m[3] + m[2], m[3] - m[2]};
    for (glm::vec4& plane : view.planes) {
        plane /= glm::length(glm::vec3(plane));
    }
    return view;
}

} // namespace engine
