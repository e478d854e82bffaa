/*
 * Draws a patch of grass as one procedural call per frame, with a blade count taken from the
 * material's tessellation. LateUpdate sends the patch's place and size, the pushers' positions and
 * the fading trail to the material, then queues the draw. The trail is a ring of timed points that
 * RecordTrail fills at intervals and uploads in full every frame. Awake has to load the material
 * first; without it nothing is drawn.
 */
#include "grass/GrassRenderer.h"

#include "engine/core/Host.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>

namespace game {

namespace {

// Uniform names of the arrays' elements, made once.
template <int Count> std::array<std::string, Count> ElementNames(const char* array) {
    // For "_Pushers" and a count of 4 this gives "_Pushers[0]" to "_Pushers[3]".
    std::array<std::string, Count> names;
    for (int i = 0; i < Count; ++i) {
        names[static_cast<std::size_t>(i)] = std::string(array) + "[" + std::to_string(i) + "]";
    }
    return names;
}

const std::array<std::string, GrassRenderer::Pushers>& PusherNames() {
    static const auto names = ElementNames<GrassRenderer::Pushers>("_Pushers");
    return names;
}

const std::array<std::string, GrassRenderer::TrailPoints>& TrailNames() {
    static const auto names = ElementNames<GrassRenderer::TrailPoints>("_Trail");
    return names;
}

} // namespace

GrassRenderer::GrassRenderer() = default;
GrassRenderer::~GrassRenderer() = default;

// Only the settings are copied. The material is uniquely owned, so a copy starts with none and an
// empty trail, and loads its own in Awake.
GrassRenderer::GrassRenderer(const GrassRenderer& other)
    : engine::Cloneable<GrassRenderer>(other), materialName(other.materialName), pushers(other.pushers),
      trailSeconds(other.trailSeconds) {}

void GrassRenderer::Awake() {
    material = engine::Material::Load(materialName);
    if (material == nullptr) {
        engine::Log::Warning("No grass material Materials/" + materialName + "; the grass draws nothing");
    }
}

int GrassRenderer::BladeCount() const {
    if (material == nullptr) {
        return 0;
    }
    // Rounded and held to 1..64, so a wild value cannot blow up the draw: 12 gives 12 * 12 * 6 =
    // 864 blades, and the cap of 64 gives 24576.
    const int level =
        std::clamp(static_cast<int>(std::lround(material->GetFloat("_Tessellation", 12.0f))), 1, 64);
    return level * level * BladesPerCell;
}

// Requires a loaded material, which LateUpdate checks before calling.
void GrassRenderer::RecordTrail() {
    const double now = engine::Time::TimeSinceStart();
    // Points are laid at most every 0.1 seconds, whatever the frame rate. The initial time of -1e9
    // lets the first call record at once.
    if (now - lastTrailTime >= 0.1) {
        lastTrailTime = now;
        for (const engine::Ref<engine::SceneObject>& pusher : pushers) {
            if (const engine::SceneObject* object = pusher.Get()) {
                const glm::vec3 at = object->GetTransform().Position();
                TrailPoint& previous = trail[(nextTrail + TrailPoints - 1) % TrailPoints];
                // A standing pusher leaves one point, not a pile of them.
                if (glm::vec3(previous.position) == at && now - previous.time < trailSeconds) {
                    continue;
                }
                // Overwrites the oldest entry once the ring is full. A single moving pusher takes
                // about 3.2 seconds to go round the 32 entries.
                trail[nextTrail] = {glm::vec4(at, 1.0f), now};
                nextTrail = (nextTrail + 1) % TrailPoints;
            }
        }
    }
    for (std::size_t i = 0; i < trail.size(); ++i) {
        // A point 1 second old with `trailSeconds` at 2.5 has age 0.4 and strength 0.6. Entries
        // never written carry the time -1e9 and so clamp to strength 0.
        const float age = static_cast<float>((now - trail[i].time) / trailSeconds);
        const float strength = std::clamp(1.0f - age, 0.0f, 1.0f);
        material->SetVector(TrailNames()[i], glm::vec4(glm::vec3(trail[i].position), strength));
    }
}

void GrassRenderer::LateUpdate() {
    engine::Renderer* renderer = engine::Host::Current().GetSubsystem<engine::Renderer>();
    if (material == nullptr || renderer == nullptr) {
        return;
    }
    const engine::Transform& transform = GetTransform();
    const glm::vec3 origin = transform.Position();
    // The absolute value keeps the size positive for a mirrored object.
    const glm::vec3 size = glm::abs(transform.LossyScale());
    material->SetVector("_PatchOrigin", glm::vec4(origin, 0.0f));
    material->SetVector("_PatchSize", glm::vec4(size, 0.0f));
    for (int i = 0; i < Pushers; ++i) {
        // Every slot is written each frame, so one whose pusher is gone falls back to zero; w = 1
        // marks a slot in use.
        glm::vec4 value(0.0f);
        if (static_cast<std::size_t>(i) < pushers.size()) {
            if (const engine::SceneObject* object = pushers[static_cast<std::size_t>(i)].Get()) {
                value = glm::vec4(object->GetTransform().Position(), 1.0f);
            }
        }
        material->SetVector(PusherNames()[static_cast<std::size_t>(i)], value);
    }
    RecordTrail();

    const float height = material->GetFloat("_BladeHeight", 0.5f) * 1.3f;
    engine::ProceduralDraw draw;
    draw.material = material.get();
    draw.boundsCenter = origin + glm::vec3(0.0f, height * 0.5f, 0.0f);
    // Widened by the blade height on each side, since a blade rooted at the edge can lean out. A
    // patch 2 units wide with height 0.5 * 1.3 = 0.65 gets x and z extents of 1.65.
    draw.boundsExtents = glm::vec3(size.x * 0.5f + height, height, size.z * 0.5f + height);
    draw.topology = engine::MeshTopology::TriangleStrip;
    // Seven strip vertices make five triangles per blade; each instance is one blade.
    draw.vertexCount = 7;
    draw.instanceCount = BladeCount();
    draw.layer = GetSceneObject().Layer();
    draw.castShadows = false;
    renderer->DrawProcedural(draw);
}

} // namespace game
