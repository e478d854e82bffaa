/*
 * Instantiates scene prefabs in the host's current scene and tracks them by name. The two maps
 * gain and lose a name together, and a name in scenes is what Reload and Close require before they
 * act.
 */
#include "views/AdditiveScenes.h"

#include "engine/assets/Prefabs.h"
#include "engine/core/Host.h"
#include "engine/core/Log.h"

namespace game {

namespace {

const std::string SceneDir = "Scenes/";

engine::Scene& CurrentScene() {
    return engine::Host::Current().GetScene();
}

} // namespace

void AdditiveScenes::Load(const std::string& sceneName) {
    engine::SceneObject* prefab = engine::Prefabs::Load(CurrentScene(), SceneDir + sceneName);
    // A failed load leaves both maps untouched, so a later Open tries again.
    if (prefab == nullptr) {
        engine::Log::Error("Scene " + sceneName + " does not exist");
        return;
    }
    engine::SceneObject& root = CurrentScene().Instantiate(*prefab);
    root.SetName(sceneName);
    sceneRoots[sceneName] = root;
    scenes[sceneName] = true;
}

void AdditiveScenes::Open(const std::string& sceneName) {
    if (scenes.contains(sceneName) || CurrentScene().Find(sceneName) != nullptr) {
        return;
    }
    Load(sceneName);
}

void AdditiveScenes::Reload(const std::string& sceneName) {
    if (!scenes.contains(sceneName)) {
        return;
    }
    Close(sceneName);
    // Calls Load directly, so Open's check for an object of that name is skipped.
    Load(sceneName);
}

void AdditiveScenes::Close(const std::string& sceneName) {
    if (!scenes.contains(sceneName)) {
        return;
    }
    // The root may already be gone; the name is forgotten either way, so it can be opened again.
    if (engine::SceneObject* root = FindById(sceneRoots, sceneName)) {
        root->GetScene().Destroy(*root);
    }
    sceneRoots.erase(sceneName);
    scenes.erase(sceneName);
}

} // namespace game
