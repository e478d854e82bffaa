#include "engine/assets/Prefabs.h"

#include "engine/core/Errors.h"
#include "engine/core/Host.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/core/StaticResets.h"

#include <map>
#include <unordered_map>
#include <utility>

namespace engine {

namespace {

struct Registry {
    std::unordered_map<std::string, Prefabs::Builder> builders;
    // Keyed by scene and path; a template of a scene that is gone reads empty, so a new scene at the
    // same address builds its own.
    std::map<std::pair<const Scene*, std::string>, Ref<SceneObject>> templates;
    bool registered = false;
};

Registry& TheRegistry() {
    static Registry registry;
    if (!registry.registered) {
        registry.registered = true;
        StaticResets::Register([] { TheRegistry() = Registry{}; });
    }
    return registry;
}

std::string LastPart(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

} // namespace

void Prefabs::Register(const std::string& path, Builder builder) {
    if (!builder) {
        throw ArgumentNullError("builder");
    }
    Registry& registry = TheRegistry();
    if (!registry.builders.emplace(path, std::move(builder)).second) {
        throw ArgumentError("A prefab builder is already registered for " + path, "path");
    }
}

bool Prefabs::IsRegistered(const std::string& path) {
    return TheRegistry().builders.contains(path);
}

SceneObject* Prefabs::Load(Scene& scene, const std::string& path) {
    Registry& registry = TheRegistry();
    const auto builder = registry.builders.find(path);
    if (builder == registry.builders.end()) {
        return nullptr;
    }
    Ref<SceneObject>& cached = registry.templates[{&scene, path}];
    if (SceneObject* existing = cached.Get()) {
        return existing;
    }
    // A copy: a builder may register or load other prefabs while it runs.
    const Builder build = builder->second;
    SceneObject& root = scene.CreateObject(LastPart(path), &scene.TemplateRoot());
    try {
        build(root);
    } catch (...) {
        scene.Destroy(root);
        throw;
    }
    cached = root;
    return &root;
}

SceneObject* Prefabs::Load(const std::string& path) {
    return Load(Host::Current().GetScene(), path);
}

} // namespace engine
