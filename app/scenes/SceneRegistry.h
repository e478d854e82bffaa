#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {
class Host;
}

namespace arena {

/// A demo scene `pop-arena --scene NAME` can run instead of the game.
struct DemoScene {
    std::string name;
    std::string description;
    /// Builds the scene into `host`'s (empty) scene.
    std::function<void(engine::Host&)> build;
    /// Samples per pixel the scene's window is made with.
    int samples = 4;
};

/// The demo scenes by name.
class SceneRegistry {
public:
    /// Every demo scene of the program.
    static const SceneRegistry& Builtin();

    /// Adds a scene; a second scene of the same name replaces the first.
    void Add(DemoScene scene);
    /// The scene called `name`, or null.
    const DemoScene* Find(const std::string& name) const;
    /// The names, in order of adding.
    std::vector<std::string> Names() const;
    /// "Unknown scene 'x'; known scenes: a, b".
    std::string UnknownSceneMessage(const std::string& name) const;

private:
    std::vector<DemoScene> scenes;
};

} // namespace arena
