#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/input/KeyCode.h"

#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

namespace engine {
class SceneObject;
}

namespace game {

class GrassRenderer;

/// Drives the settings of a field of grass materials and walks demo characters with the arrow keys; asks
/// for 8x anti-aliasing.
class GPUGrassDemo : public engine::Cloneable<GPUGrassDemo> {
public:
    /// Samples per pixel the demo asks the renderer for at its first frame.
    static constexpr int AntiAliasingSamples = 8;

    std::vector<engine::Ref<engine::SceneObject>> m_Grass;
    std::vector<engine::Ref<engine::SceneObject>> m_Character;
    engine::KeyCode m_ForwardButton = engine::KeyCode::UpArrow;
    engine::KeyCode m_BackwardButton = engine::KeyCode::DownArrow;
    engine::KeyCode m_RightButton = engine::KeyCode::RightArrow;
    engine::KeyCode m_LeftButton = engine::KeyCode::LeftArrow;
    /// The grass objects' renderers, filled at the first frame.
    std::vector<engine::Ref<GrassRenderer>> m_GrassRdr;
    std::int32_t m_Tessellation = 12;
    bool m_DistanceLod = false;
    float m_TessellationMinDistance = 1.0f;
    float m_TessellationMaxDistance = 32.0f;
    float m_WindStrength = 0.4f;
    float m_ForceRange = 1.2f;
    float m_ForceIntensity = 4.0f;
    bool m_EnableTrail = true;

    void Start() override;
    void Update() override;
    /// Sets `moveTo` to `dir` while `key` is held.
    void Move(engine::KeyCode key, glm::vec3& moveTo, const glm::vec3& dir) const;

    auto Refs() { return std::tie(m_Grass, m_Character, m_GrassRdr); }
};

} // namespace game
