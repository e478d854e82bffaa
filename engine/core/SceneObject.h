#pragma once

#include "engine/core/Object.h"
#include "engine/core/Transform.h"

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

class Component;
class Scene;
template <typename T> constexpr std::uint8_t OverriddenHooks();

/// A node of the scene: a name, a layer, an active flag, a transform and components.
/// Created and destroyed through its `Scene`, which owns it.
class SceneObject : public Object {
public:
    SceneObject(Scene& scene, std::string name);
    ~SceneObject() override;
    SceneObject(const SceneObject&) = delete;

    Scene& GetScene() const { return scene; }
    Transform& GetTransform() { return transform; }
    const Transform& GetTransform() const { return transform; }

    const std::string& Name() const { return name; }
    void SetName(std::string value) { name = std::move(value); }
    const std::string& Tag() const { return tag; }
    void SetTag(std::string value) { tag = std::move(value); }
    bool CompareTag(const std::string& value) const { return tag == value; }
    /// Layer 0..31, for layer masks.
    int Layer() const { return layer; }
    void SetLayer(int value);

    /// The object's own active flag.
    bool ActiveSelf() const { return activeSelf; }
    /// Active itself and every parent active.
    bool ActiveInHierarchy() const { return activeInHierarchy; }
    /// Activates or deactivates the object; components get OnEnable/OnDisable, routines stop on deactivation.
    void SetActive(bool value);
    /// Whether `Destroy` was called on it or on a parent; it goes at the end of the frame.
    bool IsDestroyQueued() const { return destroyQueued; }

    /// The parent object, or null at the root.
    SceneObject* Parent() const;
    /// The child objects in order.
    std::vector<SceneObject*> Children() const;

    /// Adds a component built from `args`; it wakes at once when the object is active.
    template <typename T, typename... Args> T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component type");
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& result = *component;
        SetHooks(result, OverriddenHooks<T>());
        Attach(std::move(component));
        return result;
    }

    /// The first component of type T (or derived from it), or null.
    template <typename T> T* GetComponent() const {
        for (const auto& component : components) {
            if (auto* match = dynamic_cast<T*>(component.get())) {
                return match;
            }
        }
        return nullptr;
    }

    /// Every component of type T on this object.
    template <typename T> void GetComponents(std::vector<T*>& out) const {
        for (const auto& component : components) {
            if (auto* match = dynamic_cast<T*>(component.get())) {
                out.push_back(match);
            }
        }
    }

    /// The first T on this object or a descendant, depth first; inactive descendants only when asked.
    template <typename T> T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy) {
            return nullptr;
        }
        if (T* own = GetComponent<T>()) {
            return own;
        }
        for (const Transform* child : transform.Children()) {
            if (T* found = child->GetSceneObject().template GetComponentInChildren<T>(includeInactive)) {
                return found;
            }
        }
        return nullptr;
    }

    /// Every T on this object and its descendants, depth first.
    template <typename T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy) {
            return;
        }
        GetComponents(out);
        for (const Transform* child : transform.Children()) {
            child->GetSceneObject().GetComponentsInChildren(out, includeInactive);
        }
    }

    /// The first T on this object or an ancestor.
    template <typename T> T* GetComponentInParent() const {
        for (const SceneObject* o = this; o != nullptr; o = o->Parent()) {
            if (T* found = o->GetComponent<T>()) {
                return found;
            }
        }
        return nullptr;
    }

    const std::vector<std::unique_ptr<Component>>& Components() const { return components; }

private:
    friend class Transform;
    friend class Scene;
    friend class Component;

    void Attach(std::unique_ptr<Component> component);
    static void SetHooks(Component& component, std::uint8_t hooks);
    void OnParentChanged();
    void RefreshHierarchy();
    void Activate();
    void Deactivate();

    Scene& scene;
    // Kept by the scene's `TransformStore`.
    Transform& transform;
    std::string name;
    std::string tag = "Untagged";
    int layer = 0;
    bool activeSelf = true;
    bool activeInHierarchy = true;
    bool destroyQueued = false;
    bool dontDestroyOnLoad = false;
    // Its place in the scene's object list.
    std::uint32_t sceneSlot = 0;
    std::vector<std::unique_ptr<Component>> components;
};

} // namespace engine

#include "engine/core/Component.h"
