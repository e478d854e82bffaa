#pragma once

#include "engine/core/CloneMap.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

#include <array>
#include <concepts>
#include <cstdint>
#include <memory>

namespace engine {

class SceneObject;
class Transform;
class Routine;
class Scene;

/// Handle of a running routine, for stopping it.
using RoutineId = std::uint64_t;

/// Behaviour attached to a scene object. The host calls the lifecycle hooks:
/// Awake once when first active, OnEnable/OnDisable as it becomes active and enabled or stops being so,
/// Start before its first Update or FixedUpdate, then FixedUpdate per fixed step, Update and LateUpdate per
/// frame, OnGUI, and OnDestroy when destroyed (deferred to the end of the frame).
class Component : public Object {
public:
    Component() = default;
    Component(const Component& other);
    ~Component() override;

    /// The scene object this component is attached to.
    SceneObject& GetSceneObject() const { return *owner; }
    /// The transform of its scene object.
    Transform& GetTransform() const;
    /// Whether the component is enabled; a disabled component gets no per-frame calls.
    bool Enabled() const { return enabled; }
    void SetEnabled(bool value);
    /// Enabled and its object active in the hierarchy (and not destroyed).
    bool IsActiveAndEnabled() const { return enableCalled; }

    template <typename T> T* GetComponent() const;

    /// A copy of this component for a cloned object; see `Cloneable`.
    virtual std::unique_ptr<Component> Clone() const;
    /// After a clone: point references into the original tree at the clone's. `Cloneable` does it for
    /// what a type lists in `Refs()`; override only for what a list cannot say, calling the base first.
    virtual void RemapRefs(const CloneMap&) {}

    /// Runs `routine` until its first wait; it ends when the object is deactivated or destroyed.
    RoutineId StartRoutine(Routine routine);
    /// Stops one routine started by this component (unknown ids are ignored).
    void StopRoutine(RoutineId id);
    /// Stops every routine started by this component.
    void StopAllRoutines();

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void FixedUpdate() {}
    virtual void OnGUI() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}

private:
    friend class SceneObject;
    friend class Scene;

    SceneObject* owner = nullptr;
    bool enabled = true;
    bool awoken = false;
    bool enableCalled = false;
    bool started = false;
    bool startQueued = false;
    bool destroyQueued = false;
    std::uint8_t hooks = 0xFF; // ComponentHook bits of the per-frame hooks its type overrides
    // Its places in the scene's component lists and start queue, for removal in constant time.
    std::array<std::uint32_t, 5> listSlots{};
    std::uint32_t startSlot = 0;
};

/// Per-frame hooks, as bits: the scene calls a hook only on components whose type overrides it.
enum ComponentHook : std::uint8_t {
    FixedUpdateHook = 1,
    UpdateHook = 2,
    LateUpdateHook = 4,
    OnGUIHook = 8,
};

/// The per-frame hooks T overrides. `&T::Update` names Component's own hook unless T or a base between
/// overrides it; anything unclear (an overload, a private override) counts as overridden.
template <typename T> constexpr std::uint8_t OverriddenHooks() {
    using Hook = void (Component::*)();
    std::uint8_t hooks = 0;
    if constexpr (!requires {
                      { &T::FixedUpdate } -> std::same_as<Hook>;
                  }) {
        hooks |= FixedUpdateHook;
    }
    if constexpr (!requires {
                      { &T::Update } -> std::same_as<Hook>;
                  }) {
        hooks |= UpdateHook;
    }
    if constexpr (!requires {
                      { &T::LateUpdate } -> std::same_as<Hook>;
                  }) {
        hooks |= LateUpdateHook;
    }
    if constexpr (!requires {
                      { &T::OnGUI } -> std::same_as<Hook>;
                  }) {
        hooks |= OnGUIHook;
    }
    return hooks;
}

template <typename Derived, typename Base> class Cloneable;

/// Matches a pointer to `Cloneable<T, ...>` (declared only, for `ClonesItself`).
template <typename T, typename Base> void AsCloneable(Cloneable<T, Base>*);

/// `T` is `Cloneable<T, ...>`: its own `RemapRefs` remaps what it lists.
template <typename T>
concept ClonesItself = requires(T* self) {
    AsCloneable<T>(self);
};

/// Gives a component type its `Clone` through its copy constructor, and its `RemapRefs` through the
/// references it lists in a public `auto Refs() { return std::tie(...); }` (see `ListsRefs`), each class
/// only its own: those of `Base`'s chain are remapped first, then `Derived`'s. A `Base` that is not
/// Cloneable itself gets its list remapped here; one such base on another that lists references must
/// list those too (`std::tuple_cat(Above::Refs(), std::tie(...))`).
/// Use as `class Coin : public engine::Cloneable<Coin, BasePickable>`.
template <typename Derived, typename Base = Component> class Cloneable : public Base {
public:
    using Base::Base;
    std::unique_ptr<Component> Clone() const override {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }
    void RemapRefs(const CloneMap& map) override {
        Base::RemapRefs(map);
        // A base that is not Cloneable itself (an abstract one, say) has no RemapRefs that does it.
        if constexpr (ListsOwnRefs<Base> && !ClonesItself<Base>) {
            RemapRef(static_cast<Base&>(*this), map);
        }
        if constexpr (ListsOwnRefs<Derived>) {
            RemapRef(static_cast<Derived&>(*this), map);
        }
    }
};

} // namespace engine

#include "engine/core/SceneObject.h"

namespace engine {

template <typename T> T* Component::GetComponent() const {
    return owner->GetComponent<T>();
}

} // namespace engine
