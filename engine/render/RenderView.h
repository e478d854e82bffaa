#pragma once

#include <array>
#include <cstdint>
#include <limits>

#include <glm/geometric.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace engine {

class Camera;

/// One camera as the passes of its drawing see it: the matrices, the frustum and the layers it shows, for
/// culling and for sizes on screen.
struct RenderView {
    const Camera* camera = nullptr;
    glm::mat4 viewProjection{1.0f};
    std::uint32_t cullingMask = 0xFFFFFFFFu;
    glm::vec3 eye{0.0f};
    glm::vec3 forward{0.0f, 0.0f, 1.0f};
    float tanHalfFov = 1.0f;
    float halfHeightPixels = 1.0f;
    /// The six frustum planes as (normal, distance), normals pointing inwards.
    std::array<glm::vec4, 6> planes{};

    /// The view of `camera` drawing into a target of `width` x `height` pixels.
    static RenderView Of(const Camera& camera, int width, int height);

    // Inline: each runs for every renderer in view, every camera, every frame.

    /// Whether the camera shows objects on `layer`.
    bool Shows(int layer) const {
        return layer >= 0 && layer < 32 && (cullingMask & (1u << static_cast<unsigned>(layer))) != 0;
    }
    /// Whether any of the sphere is inside the frustum.
    bool SphereVisible(const glm::vec3& center, float radius) const {
        for (const glm::vec4& plane : planes) {
            if (glm::dot(glm::vec3(plane), center) + plane.w < -radius) {
                return false;
            }
        }
        return true;
    }
    /// Radius on screen, in pixels, of a sphere of `radius` at `center` (the largest float behind the eye).
    float ScreenRadius(const glm::vec3& center, float radius) const {
        const float depth = glm::dot(center - eye, forward);
        if (depth <= 0.0f) {
            return std::numeric_limits<float>::max();
        }
        return radius / (depth * tanHalfFov) * halfHeightPixels;
    }
};

} // namespace engine
