#pragma once

#include "engine/core/Component.h"

#include <cstddef>

#include <glm/vec3.hpp>

namespace engine {

/// A directional light shining along its transform's forward, plus the scene's ambient colour.
/// The renderer uses the first enabled light; with none it lights from above-front with a soft ambient.
class Light : public Cloneable<Light> {
public:
    Light() = default;
    Light(const Light& other);

    const glm::vec3& Color() const { return color; }
    void SetColor(const glm::vec3& value) { color = value; }
    /// Multiplies the colour; zero or more.
    float Intensity() const { return intensity; }
    void SetIntensity(float value);
    /// Light that reaches every surface from all sides.
    const glm::vec3& AmbientColor() const { return ambientColor; }
    void SetAmbientColor(const glm::vec3& value) { ambientColor = value; }
    /// The world direction the light travels in (its transform's forward).
    glm::vec3 Direction() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class RenderScene;

    glm::vec3 color{1.0f, 0.97f, 0.92f};
    float intensity = 1.0f;
    glm::vec3 ambientColor{0.42f, 0.45f, 0.52f};
    std::size_t sceneIndex = static_cast<std::size_t>(-1);
};

} // namespace engine
