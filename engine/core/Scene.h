#pragma once

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TransformStore.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace engine {

/// Owns every scene object and runs the components' lifecycle phases for the host.
class Scene {
public:
    Scene();
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    /// A new empty, active object under `parent` (null: the root).
    SceneObject& CreateObject(std::string name, Transform* parent = nullptr);

    /// Clones `original` with its children and components. With `worldPositionStays` the clone keeps the
    /// original's world placement under `parent`; otherwise its local values apply relative to `parent`.
    SceneObject& Instantiate(const SceneObject& original, Transform* parent = nullptr,
                             bool worldPositionStays = false);
    /// Clones `original` and places it at a world position and rotation.
    SceneObject& Instantiate(const SceneObject& original, const glm::vec3& position,
                             const glm::quat& rotation, Transform* parent = nullptr);

    /// Destroys the object and its children at the end of the frame.
    void Destroy(SceneObject& object);
    /// Destroys one component at the end of the frame.
    void Destroy(Component& component);

    /// Marks an object to survive scene loads; the single scene never unloads, so this is a record only.
    void DontDestroyOnLoad(SceneObject& object);
    bool IsDontDestroyOnLoad(const SceneObject& object) const;

    /// The first active object with this name, or null.
    SceneObject* Find(const std::string& name) const;

    /// The first active and enabled component of type T, in creation order.
    template <typename T> T* FindObjectOfType(bool includeInactive = false) const {
        for (Component* component : components) {
            if (component == nullptr || !Visible(*component, includeInactive)) {
                continue;
            }
            if (auto* match = dynamic_cast<T*>(component)) {
                return match;
            }
        }
        return nullptr;
    }

    /// Every component of type T in creation order (active and enabled ones unless asked).
    template <typename T> std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> found;
        for (Component* component : components) {
            if (component == nullptr || !Visible(*component, includeInactive)) {
                continue;
            }
            if (auto* match = dynamic_cast<T*>(component)) {
                found.push_back(match);
            }
        }
        return found;
    }

    /// Objects at the root, in creation order (the template store excluded).
    std::vector<SceneObject*> RootObjects() const;
    /// Number of live objects, templates included.
    std::size_t ObjectCount() const { return liveObjects; }
    /// Inactive parent of prefab templates: what lives under it never wakes and is never found.
    Transform& TemplateRoot() { return templateRoot->GetTransform(); }

    // Phases, called by the host in frame order.
    void RunStarts();
    void RunFixedUpdates();
    void RunUpdates();
    void RunLateUpdates();
    void RunOnGUI();
    void FlushDestroys();
    void NotifyApplicationPause(bool paused);
    void NotifyApplicationQuit();

private:
    friend class SceneObject;
    friend class Component;

    bool Visible(const Component& component, bool includeInactive) const;
    bool IsTemplate(const SceneObject& object) const;
    SceneObject& CloneTree(const SceneObject& original, CloneMap& map);
    void RemapTree(SceneObject& root, const CloneMap& map);
    static bool Ticks(const Component* component);
    template <typename Hook>
    void ForEachTicking(std::vector<Component*>& list, const char* hookName, Hook hook);
    /// The scene's component lists, in the order of `Component::listSlots`.
    std::array<std::vector<Component*>*, 5> ComponentLists();
    /// Leaves a hole where the component was in every list; `Compact` closes the holes once a frame.
    void Forget(Component& component);
    void Compact();
    void MarkDestroyQueued(SceneObject& object);
    void Register(Component& component);
    void QueueStart(Component& component);
    void Wake(Component& component);
    void Enable(Component& component);
    void Disable(Component& component);
    void QueueDestroy(SceneObject& object);
    void DestroyNow(SceneObject& object);
    void DestroyComponentNow(Component& component);
    template <typename Hook> void Call(Component& component, const char* hookName, Hook hook);

    // First in, last out: every object's transform lives here.
    TransformStore transforms;
    // Destroyed objects leave a null until `Compact`.
    std::vector<std::unique_ptr<SceneObject>> objects;
    std::size_t liveObjects = 0;
    // Every component in creation order; destroyed ones leave a null until `Compact`.
    std::vector<Component*> components;
    // Per-frame call lists, in creation order, of the components whose type overrides the hook.
    std::vector<Component*> fixedUpdaters;
    std::vector<Component*> updaters;
    std::vector<Component*> lateUpdaters;
    std::vector<Component*> guiCallers;
    std::vector<Component*> pendingStarts;
    std::vector<Ref<SceneObject>> pendingObjectDestroys;
    std::vector<Ref<Component>> pendingComponentDestroys;
    std::vector<Ref<SceneObject>> objectBatch;
    std::vector<Ref<Component>> componentBatch;
    std::vector<Component*> startBatch;
    std::vector<SceneObject*> doomed;
    std::vector<Transform*> walk;
    SceneObject* templateRoot = nullptr;
    bool holes = false;
};

} // namespace engine
