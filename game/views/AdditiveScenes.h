#pragma once

#include "views/ObjectsById.h"

#include <map>
#include <string>

namespace game {

/// Scenes "Scenes/" + name loaded beside the arena, each as one root object of that name.
class AdditiveScenes {
public:
    /// Loads the scene once; nothing happens when a root object of that name is already there.
    void Open(const std::string& sceneName);
    /// Unloads a scene loaded here and loads it again.
    void Reload(const std::string& sceneName);
    /// Unloads a scene loaded here.
    void Close(const std::string& sceneName);

private:
    void Load(const std::string& sceneName);

    std::map<std::string, bool> scenes;
    ObjectsById sceneRoots;
};

} // namespace game
