#pragma once

#include "engine/core/Host.h"
#include "engine/core/Log.h"
#include "engine/core/StaticResets.h"
#include "engine/core/TypeName.h"

namespace game {

/// One component instance of T in the scene: found on first use, or created on a scene object named
/// after the class. Derive as `class Manager : public SceneSingleton<Manager>`. Main thread only.
template <typename T> class SceneSingleton : public engine::Component {
public:
    /// The instance; it reads afresh once its scene object is destroyed.
    static T& Instance() {
        if (T* existing = instance.Get()) {
            return *existing;
        }
        engine::Scene& scene = engine::Host::Current().GetScene();
        Keep(scene.FindObjectOfType<T>());
        if (scene.FindObjectsOfType<T>().size() >= 2) {
            engine::Log::Error("More than one SceneSingleton occurred.");
            return *instance;
        }
        if (instance) {
            return *instance;
        }
        const std::string name = engine::ShortTypeName(typeid(T));
        engine::SceneObject* holder = scene.Find(name);
        if (holder == nullptr) {
            holder = &scene.CreateObject(name);
        }
        Keep(&holder->AddComponent<T>());
        scene.DontDestroyOnLoad(*holder);
        return *instance;
    }

private:
    static void Keep(T* found) {
        if (!registered) {
            registered = true;
            engine::StaticResets::Register([] {
                instance.Reset();
                registered = false;
            });
        }
        instance = found;
    }

    static inline engine::Ref<T> instance;
    static inline bool registered = false;
};

} // namespace game
