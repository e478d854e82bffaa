/*
 * Builds the pyramid demo by creating objects in the host's scene and wiring their components
 * together. The balloon carries the renderer that grows the pyramids and the key handler that
 * turns it; a separate object holds the material switcher. The key handler shares the pyramid
 * material with the renderer, so a recolour shows in the next draw. The balloon stays inactive
 * until its components are filled in, and the first choice is applied after that. A missing model
 * or kernel source ends the build with an IoError.
 */
#include "pyramids/PyramidScene.h"

#include "pyramids/PyramidDemoKeys.h"

#include "pyramids/BaseMatSwitchObject.h"
#include "pyramids/ProceduralPyramidRenderer.h"

#include "engine/assets/Assets.h"
#include "engine/core/Errors.h"
#include "engine/core/Host.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/GltfLoader.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ModelMesh.h"

namespace arena {

namespace {

constexpr const char* SourceModel = "Models/BalloonRound.glb";

// Returns the new component so that callers can go on to tint it or hand a reference to the
// switcher.
engine::MeshRenderer& AddLook(engine::SceneObject& object, const std::string& model,
                              const std::string& material) {
    auto& look = object.AddComponent<engine::MeshRenderer>();
    look.SetModel(model);
    look.SetMaterial(material);
    return look;
}

} // namespace

void BuildPyramidScene(engine::Host& host) {
    engine::Scene& scene = host.GetScene();

    engine::SceneObject& light = scene.CreateObject("Light");
    light.GetTransform().SetEulerAngles({50.0f, 35.0f, 0.0f});
    auto& sun = light.AddComponent<engine::Light>();
    sun.SetIntensity(1.15f);
    sun.SetAmbientColor({0.42f, 0.46f, 0.58f});

    engine::SceneObject& ground = scene.CreateObject("Ground");
    ground.GetTransform().SetLocalScale({60.0f, 1.0f, 60.0f});
    AddLook(ground, "#Plane", "Ground").SetTint({0.5f, 0.72f, 0.45f, 1.0f});
    engine::SceneObject& pedestal = scene.CreateObject("Pedestal");
    pedestal.GetTransform().SetPosition({0.0f, 0.25f, 0.0f});
    pedestal.GetTransform().SetLocalScale({2.4f, 0.5f, 2.4f});
    engine::MeshRenderer& pedestalLook = AddLook(pedestal, "#Cube", "Lit");
    pedestalLook.SetTint({0.62f, 0.6f, 0.66f, 1.0f});

    // The balloon itself, with the pyramids over its triangles: they grow out of the skin and sink into it.
    engine::SceneObject& balloon = scene.CreateObject("Balloon");
    // Kept inactive while components are added, because the pyramid renderer sets up its buffers
    // on enable and needs its mesh, material and shader paths by then.
    balloon.SetActive(false);
    balloon.GetTransform().SetLocalScale(glm::vec3(2.4f));
    engine::MeshRenderer& body = AddLook(balloon, SourceModel, "BalloonGloss");
    body.SetCastShadows(false);
    const std::optional<std::filesystem::path> file = engine::Assets::Resolve(SourceModel);
    if (!file) {
        throw engine::IoError(std::string("No model ") + SourceModel);
    }
    auto& pyramids = balloon.AddComponent<game::ProceduralPyramidRenderer>();
    // The demo is its kernels: without them it has nothing to show, so it stops here with the reason.
    for (const std::string* shader : {&pyramids.pyramidComputeShader, &pyramids.triToVertComputeShader}) {
        // The component's paths carry no extension, so it is added for the check:
        // "Shaders/PyramidKernel" is looked up as "Shaders/PyramidKernel.comp".
        if (!engine::Assets::Resolve(*shader + ".comp")) {
            throw engine::IoError("The pyramids demo needs its compute shader " + *shader +
                                  ".comp, which is not in the assets");
        }
    }
    // The pyramids grow from the same model file the body shows, merged into one mesh so that a
    // single source covers the whole balloon.
    pyramids.sourceMesh =
        std::make_shared<engine::MeshData>(engine::MergedMesh(engine::GltfLoader::Load(*file)));
    pyramids.material = engine::Material::Load("Pyramid");
    pyramids.pyramidHeight = 0.12f;
    pyramids.animationFrequency = 1.5f;

    auto& switcher = scene.CreateObject("MaterialSwitcher").AddComponent<game::BaseMatSwitchObject>();
    switcher._MaterialList = {{{"BalloonGloss", "HeroToon", "Coin"}}, {{"Lit", "Ground", "BalloonGloss"}}};
    switcher._SwitcherGroups = {{engine::Ref<engine::MeshRenderer>(&body), 0},
                                {engine::Ref<engine::MeshRenderer>(&pedestalLook), 0}};
    auto& keys = balloon.AddComponent<PyramidDemoKeys>();
    keys.switcher = engine::Ref<game::BaseMatSwitchObject>(&switcher);
    keys.pyramidMaterial = pyramids.material;
    // One (base, tip) pair for each of the three choices in the switcher's lists; the two must
    // stay in step, since a choice without a pair leaves the pyramids' colours unchanged.
    keys.pyramidColors = {{{0.9f, 0.25f, 0.35f, 1.0f}, {1.0f, 0.85f, 0.4f, 1.0f}},
                          {{0.2f, 0.45f, 0.95f, 1.0f}, {0.6f, 0.95f, 1.0f, 1.0f}},
                          {{0.95f, 0.7f, 0.15f, 1.0f}, {1.0f, 1.0f, 0.75f, 1.0f}}};
    balloon.SetActive(true);
    // Gives the pyramid material its first colour pair; without this it would keep its loaded
    // colours until a number key is pressed.
    keys.Choose(0);

    engine::SceneObject& camera = scene.CreateObject("Camera");
    camera.GetTransform().SetPosition({0.0f, 2.6f, -7.5f});
    camera.GetTransform().LookAt({0.0f, 1.6f, 0.0f});
    auto& lens = camera.AddComponent<engine::Camera>();
    lens.SetFieldOfView(50.0f);
    lens.SetBackgroundColor({0.55f, 0.72f, 0.92f, 1.0f});
}

} // namespace arena
