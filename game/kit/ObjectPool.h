#pragma once

#include "kit/PoolObjectDefaultParent.h"
#include "kit/PoolableObject.h"

#include "engine/core/Errors.h"
#include "engine/core/Host.h"
#include "engine/core/TypeName.h"

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace game {

/// Recycles scene objects cloned from one template. Idle objects are inactive, sit under the pool's
/// parent and are handed out again first in, first out; the pool never shrinks. T is the pooled
/// component type and implements `PoolableObject`. Taking objects out and back allocates nothing: only
/// a pool that grows does.
template <typename T> class ObjectPool : public engine::Component {
public:
    engine::Ref<engine::SceneObject> _Template;
    engine::Ref<engine::Transform> _Parent;
    PoolObjectDefaultParent _DefaultParent = PoolObjectDefaultParent::Self;
    bool _WorldPositionStays = false;

    /// Records `target` as this pool's (replacing an earlier record of its id); it does not become idle.
    void AddToPool(engine::SceneObject& target) {
        const std::int32_t id = target.InstanceId();
        auto [entry, added] = objectDict.try_emplace(id);
        entry->second.object = &target;
        if (added) {
            order.push_back(id);
            if (idleRing.size() < order.size()) {
                Regrow(order.size() * 2);
            }
        }
    }

    /// Adopts `target` if the pool does not know it, then takes it back.
    void ReturnOrAdd(engine::SceneObject& target) {
        if (!Contains(target)) {
            AddToPool(target);
        }
        ReturnOne(target);
    }

    /// An idle or new object, activated and reset.
    engine::SceneObject& GetOne() {
        engine::SceneObject& object = RetrieveOne();
        T& component = PooledComponent(object);
        object.SetActive(true);
        component.OnObjectReset();
        return object;
    }

    /// The pooled component of `GetOne()`.
    T& GetOneComponent() { return PooledComponent(GetOne()); }

    /// The longest idle object, or a new clone of the template; neither activated nor reset.
    engine::SceneObject& RetrieveOne() {
        while (idleCount > 0) {
            const std::int32_t id = idleRing[idleHead];
            idleHead = (idleHead + 1) % idleRing.size();
            --idleCount;
            auto found = objectDict.find(id);
            found->second.idle = false;
            if (engine::SceneObject* object = found->second.object.Get()) {
                return *object;
            }
            Forget(id); // destroyed behind the pool's back
        }
        engine::SceneObject* source = _Template.Get();
        if (source == nullptr) {
            throw engine::NullReferenceError(engine::TypeName(typeid(*this)) + " has no template to clone");
        }
        engine::SceneObject& clone =
            engine::Host::Current().GetScene().Instantiate(*source, GetParent(), _WorldPositionStays);
        AddToPool(clone);
        return clone;
    }

    /// Takes back the object recorded under `targetInstanceID`.
    void ReturnOne(std::int32_t targetInstanceID) {
        engine::SceneObject* target = GetByID(targetInstanceID);
        if (target == nullptr) {
            throw engine::ArgumentError("The object is not one of this pool's.", "targetInstanceID");
        }
        ReturnOne(*target);
    }

    /// Takes `target` back: re-parented, recycled, deactivated, idle. Returning an idle object does nothing.
    void ReturnOne(engine::SceneObject& target) {
        const std::int32_t id = target.InstanceId();
        auto found = objectDict.find(id);
        if (found == objectDict.end()) {
            // An unknown id in the idle list would hand out nothing later; adopt through ReturnOrAdd.
            throw engine::ArgumentError("The object is not one of this pool's.", "target");
        }
        if (found->second.idle) {
            return;
        }
        target.GetTransform().SetParent(GetParent(), true);
        if (T* component = target.GetComponent<T>()) {
            component->OnObjectRecycle();
        }
        target.SetActive(false);
        found->second.idle = true;
        idleRing[(idleHead + idleCount) % idleRing.size()] = id;
        ++idleCount;
    }

    /// Takes back every recorded object that is active, or every one that is not idle with `forceReset`.
    void ReturnAll(bool forceReset) {
        const std::vector<std::int32_t> ids = order;
        for (std::int32_t id : ids) {
            engine::SceneObject* object = GetByID(id);
            if (object != nullptr && (forceReset || object->ActiveInHierarchy())) {
                ReturnOne(*object);
            }
        }
    }

    /// Returns everything, then destroys every recorded object and forgets them.
    void DestroyAll() {
        ReturnAll(false);
        engine::Scene& scene = engine::Host::Current().GetScene();
        for (std::int32_t id : order) {
            if (engine::SceneObject* object = GetByID(id)) {
                scene.Destroy(*object);
            }
        }
        objectDict.clear();
        order.clear();
        idleHead = 0;
        idleCount = 0;
    }

    /// The parent for pooled objects: `_Parent`, else as `_DefaultParent` says (null is the scene root).
    engine::Transform* GetParent() const {
        if (engine::Transform* parent = _Parent.Get()) {
            return parent;
        }
        switch (_DefaultParent) {
        case PoolObjectDefaultParent::Self:
            return &GetTransform();
        case PoolObjectDefaultParent::SelfParent:
            return GetTransform().Parent();
        case PoolObjectDefaultParent::World:
            return nullptr;
        }
        return nullptr;
    }

    /// The object recorded under `insID`, or null.
    engine::SceneObject* GetByID(std::int32_t insID) const {
        auto found = objectDict.find(insID);
        return found == objectDict.end() ? nullptr : found->second.object.Get();
    }

    bool Contains(std::int32_t insID) const { return objectDict.contains(insID); }
    bool Contains(const engine::SceneObject& go) const { return Contains(go.InstanceId()); }

    /// Objects this pool made or adopted, and how many of them are idle.
    std::size_t Count() const { return objectDict.size(); }
    std::size_t IdleCount() const { return idleCount; }

    auto Refs() { return std::tie(_Template, _Parent); }

private:
    T& PooledComponent(engine::SceneObject& object) const {
        T* component = object.GetComponent<T>();
        if (component == nullptr) {
            throw engine::NullReferenceError(object.Name() + " has no " + engine::TypeName(typeid(T)));
        }
        return *component;
    }

    void Forget(std::int32_t id) {
        objectDict.erase(id);
        std::erase(order, id);
    }

    /// Moves the idle ids, oldest first, into a ring of `slots`.
    void Regrow(std::size_t slots) {
        std::vector<std::int32_t> grown(slots);
        for (std::size_t i = 0; i < idleCount; ++i) {
            grown[i] = idleRing[(idleHead + i) % idleRing.size()];
        }
        idleRing = std::move(grown);
        idleHead = 0;
    }

    struct Entry {
        engine::Ref<engine::SceneObject> object;
        bool idle = false;
    };

    // objectDict keeps insertion order (as ReturnAll walks it) through `order`.
    std::unordered_map<std::int32_t, Entry> objectDict;
    std::vector<std::int32_t> order;
    // The idle ids, first in first out, from `idleHead`; never fewer slots than recorded objects, so a
    // return never grows it. An id sits in it at most once (its entry's `idle` says so).
    std::vector<std::int32_t> idleRing;
    std::size_t idleHead = 0;
    std::size_t idleCount = 0;
};

} // namespace game
