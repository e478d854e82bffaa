#pragma once

#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

namespace engine {

class RenderScene;

namespace gl {
class Shader;
} // namespace gl

/// The scene's directional light as the lit programs take it: the oldest enabled `Light`, or a soft
/// daylight when there is none.
struct SceneLight {
    glm::vec3 direction = glm::normalize(glm::vec3(0.35f, -1.0f, 0.55f));
    glm::vec3 color{1.0f, 0.97f, 0.92f};
    glm::vec3 ambient{0.42f, 0.45f, 0.52f};

    static SceneLight Of(const RenderScene& scene);

    /// Sets `uLightDirection`, `uLightColor`, `uAmbient` and `uCameraPosition` on a program in use.
    void Apply(const gl::Shader& shader, const glm::vec3& cameraPosition) const;
};

} // namespace engine
