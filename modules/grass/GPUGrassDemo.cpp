/*
 * Raises the renderer's sample count and collects the grass objects' renderers at start, then on
 * each update steps the characters by the held keys and writes the demo's settings into every
 * loaded grass material. Because the settings are written again on each update, a changed field
 * takes effect without any further call. GrassRenderer reads the tessellation back from its
 * material to work out how many blades to draw.
 */
#include "grass/GPUGrassDemo.h"

#include "grass/GrassRenderer.h"

#include "engine/core/Host.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"

namespace game {

namespace {

constexpr float CharacterSpeed = 4.0f;

void SetKeyword(engine::Material& material, const char* keyword, bool on) {
    on ? material.EnableKeyword(keyword) : material.DisableKeyword(keyword);
}

} // namespace

void GPUGrassDemo::Start() {
    // Thin blades shimmer without anti-aliasing.
    if (auto* renderer = engine::Host::Current().GetSubsystem<engine::Renderer>()) {
        renderer->SetSamples(AntiAliasingSamples);
    }
    // Emptied first so that a repeated call does not list the same renderers twice.
    m_GrassRdr.clear();
    for (const engine::Ref<engine::SceneObject>& grass : m_Grass) {
        if (const engine::SceneObject* object = grass.Get()) {
            m_GrassRdr.emplace_back(object->GetComponent<GrassRenderer>());
        }
    }
}

void GPUGrassDemo::Move(engine::KeyCode key, glm::vec3& moveTo, const glm::vec3& dir) const {
    if (engine::Input::GetKey(key)) {
        moveTo = dir;
    }
}

void GPUGrassDemo::Update() {
    for (const engine::Ref<engine::SceneObject>& character : m_Character) {
        engine::SceneObject* object = character.Get();
        if (object == nullptr) {
            continue;
        }
        engine::Transform& transform = object->GetTransform();
        // Later calls win: left over right over back over forward.
        glm::vec3 moveTo(0.0f);
        Move(m_ForwardButton, moveTo, transform.Forward());
        Move(m_BackwardButton, moveTo, -transform.Forward());
        Move(m_RightButton, moveTo, transform.Right());
        Move(m_LeftButton, moveTo, -transform.Right());
        // `moveTo` holds one direction or zero, so two held keys neither add up nor give a
        // diagonal. A frame of 0.02 seconds moves a unit direction by 4 * 0.02 = 0.08 units.
        transform.SetPosition(transform.Position() + moveTo * CharacterSpeed * engine::Time::DeltaTime());
    }
    for (const engine::Ref<GrassRenderer>& renderer : m_GrassRdr) {
        const GrassRenderer* grass = renderer.Get();
        engine::Material* material = grass != nullptr ? grass->Material() : nullptr;
        // The material is null until the renderer's Awake has loaded it, and stays null if loading
        // failed.
        if (material == nullptr) {
            continue;
        }
        material->SetFloat("_Tessellation", static_cast<float>(m_Tessellation));
        SetKeyword(*material, "ENABLE_DIST_LOD", m_DistanceLod);
        material->SetFloat("_TessellationMinDist", m_TessellationMinDistance);
        material->SetFloat("_TessellationMaxDist", m_TessellationMaxDistance);
        material->SetFloat("_WindStrength", m_WindStrength);
        material->SetFloat("_ForceRange", m_ForceRange);
        material->SetFloat("_ForceIntensity", m_ForceIntensity);
        // Trail points are recorded whatever this keyword says, so switching it on shows those
        // already laid.
        SetKeyword(*material, "ENABLE_TRAIL", m_EnableTrail);
    }
}

} // namespace game
