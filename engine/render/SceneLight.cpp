/*
 * Picks one light from the scene's enabled ones and hands it to shaders as uniforms. With no
 * lights, the defaults of the struct stand.
 */
#include "engine/render/SceneLight.h"

#include "engine/render/Light.h"
#include "engine/render/RenderScene.h"
#include "engine/render/gl/Shader.h"

#include <algorithm>

namespace engine {

SceneLight SceneLight::Of(const RenderScene& scene) {
    SceneLight light;
    const std::vector<Light*>& lights = scene.Lights();
    if (!lights.empty()) {
        // The list order changes as lights come and go; the oldest light wins.
        const Light* oldest =
            *std::min_element(lights.begin(), lights.end(), [](const Light* a, const Light* b) {
                return a->InstanceId() < b->InstanceId();
            });
        light.direction = glm::normalize(oldest->Direction());
        // Intensity is folded into the colour, so the shader needs no uniform for it: intensity 2
        // doubles each channel. Ambient is passed on unscaled.
        light.color = oldest->Color() * oldest->Intensity();
        light.ambient = oldest->AmbientColor();
    }
    return light;
}

void SceneLight::Apply(const gl::Shader& shader, const glm::vec3& cameraPosition) const {
    shader.Set("uLightDirection", direction);
    shader.Set("uLightColor", color);
    shader.Set("uAmbient", ambient);
    shader.Set("uCameraPosition", cameraPosition);
}

} // namespace engine
