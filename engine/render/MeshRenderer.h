#pragma once

#include "engine/core/Component.h"

#include <cstddef>
#include <string>

#include <glm/vec4.hpp>

namespace engine {

/// Draws a model with a material. Plain data: game templates set it, the renderer reads it.
/// The model is a path under the assets folder ("Models/Hero.glb"), or a built-in shape
/// ("#Cube", "#Sphere", "#Plane", "#Quad"). The material is a name under `Materials/` ("Balloon");
/// an empty name draws with a plain white lit material.
class MeshRenderer : public Cloneable<MeshRenderer> {
public:
    MeshRenderer() = default;
    MeshRenderer(const MeshRenderer& other);

    const std::string& Model() const { return model; }
    void SetModel(std::string path) { model = std::move(path); }
    const std::string& Material() const { return material; }
    void SetMaterial(std::string name) { material = std::move(name); }

    /// Multiplies the material's colour (and the model's vertex colours); opaque white by default.
    const glm::vec4& Tint() const { return tint; }
    void SetTint(const glm::vec4& value) { tint = value; }

    bool CastShadows() const { return castShadows; }
    void SetCastShadows(bool value) { castShadows = value; }
    bool ReceiveShadows() const { return receiveShadows; }
    void SetReceiveShadows(bool value) { receiveShadows = value; }

    /// Drawn at all (and its object active, the component enabled).
    bool Visible() const { return visible; }
    void SetVisible(bool value) { visible = value; }

    /// Starts a hit flash: the model turns towards `color`, fading out over `seconds` of game time.
    void Flash(float seconds = 0.12f, const glm::vec4& color = glm::vec4(1.0f));
    /// Strength of the flash now, 1 at its start down to 0 at its end.
    float FlashAmount() const;
    const glm::vec4& FlashColor() const { return flashColor; }

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class RenderScene;

    std::string model;
    std::string material;
    glm::vec4 tint{1.0f};
    glm::vec4 flashColor{1.0f};
    double flashStart = 0.0;
    float flashSeconds = 0.0f;
    bool castShadows = true;
    bool receiveShadows = true;
    bool visible = true;
    std::size_t sceneIndex = static_cast<std::size_t>(-1);
};

} // namespace engine
