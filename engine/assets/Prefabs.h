#pragma once

#include <functional>
#include <string>

namespace engine {

class Scene;
class SceneObject;

/// Prefab templates by resource path ("Prefabs/Windows/HomeView"). A template is built in code by the
/// builder registered under its path, the first time the path is loaded in a scene, under the scene's
/// template root (inactive: nothing in it wakes); later loads in that scene give the same template.
/// Registrations are process-wide and made at start-up; main thread only.
class Prefabs {
public:
    /// Fills `root`, an empty object named after the path's last part, with components and children.
    using Builder = std::function<void(SceneObject& root)>;

    /// Registers the builder of `path`; throws `ArgumentError` when the path has one already.
    static void Register(const std::string& path, Builder builder);
    /// Whether `path` has a builder.
    static bool IsRegistered(const std::string& path);

    /// The template at `path` in `scene`, built on first load; null when no builder is registered.
    /// A failing builder leaves nothing behind and its error reaches the caller.
    static SceneObject* Load(Scene& scene, const std::string& path);
    /// `Load` in the current host's scene.
    static SceneObject* Load(const std::string& path);
};

} // namespace engine
