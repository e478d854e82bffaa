#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec4.hpp>

namespace engine {
class Material;
class Renderer;
class SceneObject;
} // namespace engine

namespace game {

/// A patch of grass blades over its object's square (one unit a side, scaled by the object, centred on it),
/// drawn procedurally with a grass material of its own (`Materials/<materialName>.json`): the material's
/// "_Tessellation" sets the blades' grid. Pushers bend the grass around them and leave a trail of pressed
/// blades behind (seen when the material's "ENABLE_TRAIL" keyword is on).
class GrassRenderer : public engine::Cloneable<GrassRenderer> {
public:
    GrassRenderer();
    ~GrassRenderer() override;
    GrassRenderer(const GrassRenderer& other);

    std::string materialName = "Grass";
    /// Objects that push the grass (up to four are used).
    std::vector<engine::Ref<engine::SceneObject>> pushers;
    /// Seconds a trail point stays pressed.
    float trailSeconds = 2.5f;

    /// This renderer's own material (loaded when it is first enabled; null before).
    engine::Material* Material() const { return material.get(); }
    /// Blades drawn per frame (before the distance level of detail drops any).
    int BladeCount() const;

    void Awake() override;
    void LateUpdate() override;

    static constexpr int BladesPerCell = 6;
    static constexpr int Pushers = 4;
    static constexpr int TrailPoints = 32;

private:
    void RecordTrail();

    std::unique_ptr<engine::Material> material;
    struct TrailPoint {
        glm::vec4 position{0.0f};
        double time = -1e9;
    };
    std::array<TrailPoint, TrailPoints> trail{};
    std::size_t nextTrail = 0;
    double lastTrailTime = -1e9;
};

} // namespace game
