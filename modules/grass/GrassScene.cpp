/*
 * Builds the grass demo: a light, a ground plane, two characters, a square grid of grass patches
 * and a camera. The characters are created first because both the demo component, which walks
 * them, and every patch, which is pushed by them, take a copy of the list of references. Each
 * patch is also added to the demo's list, from which the demo finds the grass renderers when it
 * starts.
 */
#include "grass/GrassScene.h"

#include "grass/GPUGrassDemo.h"
#include "grass/GrassRenderer.h"

#include "engine/core/Host.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"

namespace arena {

namespace {

// Patches of grass, a side each, over a square field.
constexpr int PatchesPerSide = 6;
// Used both as the spacing and as the scale of a patch, so neighbours meet without gap or overlap.
constexpr float PatchSize = 2.0f;

} // namespace

void BuildGrassScene(engine::Host& host) {
    engine::Scene& scene = host.GetScene();

    engine::SceneObject& light = scene.CreateObject("Light");
    light.GetTransform().SetEulerAngles({45.0f, 40.0f, 0.0f});
    auto& sun = light.AddComponent<engine::Light>();
    sun.SetIntensity(1.1f);
    sun.SetAmbientColor({0.45f, 0.5f, 0.6f});

    engine::SceneObject& ground = scene.CreateObject("Ground");
    ground.GetTransform().SetLocalScale({60.0f, 1.0f, 60.0f});
    auto& soil = ground.AddComponent<engine::MeshRenderer>();
    soil.SetModel("#Plane");
    soil.SetMaterial("Ground");
    soil.SetTint({0.16f, 0.24f, 0.1f, 1.0f});

    // Returns a reference to the new object, so the same characters can be shared by the demo and
    // the patches.
    auto addCharacter = [&](const char* name, const char* model, const glm::vec3& at, float scale) {
        engine::SceneObject& character = scene.CreateObject(name);
        character.GetTransform().SetPosition(at);
        character.GetTransform().SetLocalScale(glm::vec3(scale));
        auto& look = character.AddComponent<engine::MeshRenderer>();
        look.SetModel(model);
        return engine::Ref<engine::SceneObject>(&character);
    };
    std::vector<engine::Ref<engine::SceneObject>> characters = {
        addCharacter("Hero", "Models/Hero.glb", {-1.2f, 0.0f, -1.0f}, 1.0f),
        addCharacter("Dog", "Models/BalloonDog.glb", {1.6f, 0.0f, 0.8f}, 1.0f)};

    auto& demo = scene.CreateObject("GrassDemo").AddComponent<game::GPUGrassDemo>();
    demo.m_Character = characters;
    // Centre of the first patch, chosen so that the grid is centred on the origin: -0.5 * 2 * 5 =
    // -5. The centres then run from -5 to 5 and the field covers -6 to 6 on both axes.
    const float start = -0.5f * PatchSize * (PatchesPerSide - 1);
    for (int z = 0; z < PatchesPerSide; ++z) {
        for (int x = 0; x < PatchesPerSide; ++x) {
            engine::SceneObject& patch = scene.CreateObject("Grass");
            patch.GetTransform().SetPosition({start + x * PatchSize, 0.0f, start + z * PatchSize});
            patch.GetTransform().SetLocalScale({PatchSize, 1.0f, PatchSize});
            // At the demo's default tessellation of 12 the 36 patches come to 36 * 864 = 31104
            // blades, before the distance level of detail drops any.
            patch.AddComponent<game::GrassRenderer>().pushers = characters;
            demo.m_Grass.emplace_back(&patch);
        }
    }
    // Off by default in the component; the demo passes it on to the materials in its updates.
    demo.m_DistanceLod = true;

    engine::SceneObject& camera = scene.CreateObject("Camera");
    camera.GetTransform().SetPosition({0.0f, 5.5f, -8.5f});
    // Aimed after the position is set, since the direction depends on where the camera stands.
    camera.GetTransform().LookAt({0.0f, 0.0f, 0.5f});
    auto& lens = camera.AddComponent<engine::Camera>();
    lens.SetFieldOfView(55.0f);
    lens.SetBackgroundColor({0.6f, 0.78f, 0.95f, 1.0f});
}

} // namespace arena
