/*
 * Keeps the demo scenes in a list and looks them up by name. Builtin fills one shared registry on
 * first use, and callers then only read it. Names are unique because Add replaces a scene whose
 * name is taken, so Find can stop at the first match.
 */
#include "app/scenes/SceneRegistry.h"

#include "flock/FlockScene.h"
#include "grass/GPUGrassDemo.h"
#include "grass/GrassScene.h"
#include "pyramids/PyramidScene.h"

#include <algorithm>

namespace arena {

const SceneRegistry& SceneRegistry::Builtin() {
    // Built once, on the first call, and const afterwards, so pointers that Find returns from it
    // stay valid until the program ends.
    static const SceneRegistry registry = [] {
        SceneRegistry r;
        r.Add({"flock", "a flock of boids following the hero over an arena with obstacles", BuildFlockScene});
        r.Add({"pyramids",
               "the round balloon grown into breathing pyramids on the graphics processor; number keys "
               "switch its materials",
               BuildPyramidScene});
        r.Add({"grass",
               "a field of swaying grass; the hero and a balloon dog walk through it on the arrow keys",
               BuildGrassScene, game::GPUGrassDemo::AntiAliasingSamples});
        return r;
    }();
    return registry;
}

void SceneRegistry::Add(DemoScene scene) {
    auto same =
        std::find_if(scenes.begin(), scenes.end(), [&](const DemoScene& s) { return s.name == scene.name; });
    // Replacing in place keeps the scene's position, so the order of Names does not change.
    if (same != scenes.end()) {
        *same = std::move(scene);
    } else {
        scenes.push_back(std::move(scene));
    }
}

// The pointer leads into the vector: on a registry that still grows, a later Add may move the
// scenes and leave it dangling.
const DemoScene* SceneRegistry::Find(const std::string& name) const {
    auto found =
        std::find_if(scenes.begin(), scenes.end(), [&](const DemoScene& s) { return s.name == name; });
    return found == scenes.end() ? nullptr : &*found;
}

std::vector<std::string> SceneRegistry::Names() const {
    std::vector<std::string> names;
    for (const DemoScene& scene : scenes) {
        names.push_back(scene.name);
    }
    return names;
}

std::string SceneRegistry::UnknownSceneMessage(const std::string& name) const {
    std::string message = "Unknown scene '" + name + "'; known scenes:";
    const std::vector<std::string> names = Names();
    for (std::size_t i = 0; i < names.size(); ++i) {
        message += (i == 0 ? " " : ", ") + names[i];
    }
    return message;
}

} // namespace arena
