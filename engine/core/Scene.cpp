/*
 * Owns the scene's objects and drives their components through waking, enabling, starting,
 * per-frame hooks and destruction. Components sit in one list of all plus a list per frame hook,
 * and remember their slots. Destroy marks and queues; FlushDestroys later runs the hooks, frees
 * the memory and calls Compact. Until then removed entries stay as null holes, so loops by index
 * survive changes made by hooks. Hooks run through Call, which logs a std::exception instead of
 * letting it end the frame.
 */
#include "engine/core/Scene.h"

#include "engine/core/Log.h"
#include "engine/core/TypeName.h"

#include <algorithm>
#include <exception>

namespace engine {

Scene::Scene() {
    templateRoot = &CreateObject("[Templates]");
    templateRoot->SetActive(false);
}

// RootObjects leaves out the template root, so it is queued separately. Flushing here runs
// OnDisable and OnDestroy while the component lists still exist.
Scene::~Scene() {
    for (SceneObject* root : RootObjects()) {
        QueueDestroy(*root);
    }
    QueueDestroy(*templateRoot);
    FlushDestroys();
}

SceneObject& Scene::CreateObject(std::string name, Transform* parent) {
    objects.push_back(std::make_unique<SceneObject>(*this, std::move(name)));
    ++liveObjects;
    SceneObject& object = *objects.back();
    // DestroyNow frees the object through this index, so it must match the position in objects;
    // Compact rewrites it when entries shift.
    object.sceneSlot = static_cast<std::uint32_t>(objects.size() - 1);
    if (parent != nullptr) {
        object.GetTransform().SetParent(parent, false);
    }
    return object;
}

// Copies the tree, remaps it, and only then attaches it to the parent. With worldPositionStays the
// original's world pose is written as local values while the clone has no parent, where the two
// are the same, and SetParent is asked to keep it. Otherwise the original's local values apply
// under the new parent.
SceneObject& Scene::Instantiate(const SceneObject& original, Transform* parent, bool worldPositionStays) {
    const Transform& source = original.GetTransform();
    const glm::vec3 worldPosition = source.Position();
    const glm::quat worldRotation = source.Rotation();
    const glm::vec3 worldScale = source.LossyScale();

    CloneMap map;
    SceneObject& clone = CloneTree(original, map);
    RemapTree(clone, map);
    clone.SetName(original.Name() + "(Clone)");
    Transform& placed = clone.GetTransform();
    if (worldPositionStays) {
        placed.SetLocalPosition(worldPosition);
        placed.SetLocalRotation(worldRotation);
        placed.SetLocalScale(worldScale);
    }
    placed.SetParent(parent, worldPositionStays);
    clone.RefreshHierarchy();
    return clone;
}

SceneObject& Scene::Instantiate(const SceneObject& original, const glm::vec3& position,
                                const glm::quat& rotation, Transform* parent) {
    CloneMap map;
    SceneObject& clone = CloneTree(original, map);
    RemapTree(clone, map);
    clone.SetName(original.Name() + "(Clone)");
    Transform& placed = clone.GetTransform();
    // Held inactive while placed: parenting must not wake it before it stands where it belongs.
    const bool active = clone.activeSelf;
    clone.activeSelf = false;
    placed.SetParent(parent, false);
    placed.SetPosition(position);
    placed.SetRotation(rotation);
    clone.activeSelf = active;
    clone.RefreshHierarchy();
    return clone;
}

SceneObject& Scene::CloneTree(const SceneObject& original, CloneMap& map) {
    // Clones start inactive in the hierarchy: nothing wakes until the whole tree exists and is placed.
    objects.push_back(std::make_unique<SceneObject>(*this, original.Name()));
    ++liveObjects;
    SceneObject& clone = *objects.back();
    clone.sceneSlot = static_cast<std::uint32_t>(objects.size() - 1);
    clone.activeInHierarchy = false;
    clone.activeSelf = original.activeSelf;
    clone.layer = original.layer;
    clone.tag = original.tag;
    const Transform& from = original.GetTransform();
    Transform& to = clone.GetTransform();
    to.SetLocalPosition(from.LocalPosition());
    to.SetLocalRotation(from.LocalRotation());
    to.SetLocalScale(from.LocalScale());
    // Object, transform and each component map to their copies, which gives RemapRefs the
    // counterpart for a reference into the original tree.
    map[&original] = &clone;
    map[&from] = &to;

    for (const auto& component : original.components) {
        std::unique_ptr<Component> copy = component->Clone();
        map[component.get()] = copy.get();
        clone.Attach(std::move(copy));
    }
    for (const Transform* child : from.Children()) {
        SceneObject& childClone = CloneTree(child->GetSceneObject(), map);
        childClone.GetTransform().SetParent(&to, false);
    }
    return clone;
}

// Needs the finished map: a component near the root may refer to an object that CloneTree copies
// last.
void Scene::RemapTree(SceneObject& root, const CloneMap& map) {
    for (const auto& component : root.components) {
        component->RemapRefs(map);
    }
    for (Transform* child : root.GetTransform().Children()) {
        RemapTree(child->GetSceneObject(), map);
    }
}

void Scene::Destroy(SceneObject& object) {
    QueueDestroy(object);
}

// The flag stops per-frame calls at once, while the component itself lives until FlushDestroys.
// Repeated calls queue it once.
void Scene::Destroy(Component& component) {
    if (component.destroyQueued) {
        return;
    }
    component.destroyQueued = true;
    component.StopAllRoutines();
    pendingComponentDestroys.emplace_back(component);
}

void Scene::DontDestroyOnLoad(SceneObject& object) {
    object.dontDestroyOnLoad = true;
}

bool Scene::IsDontDestroyOnLoad(const SceneObject& object) const {
    return object.dontDestroyOnLoad;
}

// Scans linearly in creation order and returns the first match, or null. Inactive objects and
// those queued for destruction are passed over; null entries are holes left by DestroyNow.
SceneObject* Scene::Find(const std::string& name) const {
    for (const auto& object : objects) {
        if (object != nullptr && object->activeInHierarchy && !object->destroyQueued &&
            object->Name() == name) {
            return object.get();
        }
    }
    return nullptr;
}

std::vector<SceneObject*> Scene::RootObjects() const {
    std::vector<SceneObject*> roots;
    for (const auto& object : objects) {
        if (object != nullptr && object->Parent() == nullptr && object.get() != templateRoot) {
            roots.push_back(object.get());
        }
    }
    return roots;
}

bool Scene::Visible(const Component& component, bool includeInactive) const {
    const SceneObject& owner = *component.owner;
    if (component.destroyQueued || owner.destroyQueued) {
        return false;
    }
    return includeInactive ? !IsTemplate(owner) : owner.activeInHierarchy;
}

bool Scene::IsTemplate(const SceneObject& object) const {
    return object.GetTransform().IsChildOf(templateRoot->GetTransform());
}

// Index i here is also the index into listSlots, and list i (from 1) belongs to hook bit i - 1, so
// the order must stay in step with the ComponentHook bits.
std::array<std::vector<Component*>*, 5> Scene::ComponentLists() {
    return {&components, &fixedUpdaters, &updaters, &lateUpdaters, &guiCallers};
}

void Scene::Register(Component& component) {
    // Slot 0 is the list of all; the others follow the ComponentHook bits.
    const std::uint8_t hooks = component.hooks;
    const auto lists = ComponentLists();
    for (std::size_t i = 0; i < lists.size(); ++i) {
        // With hooks = 2, bit 1 is set, so the component joins list 0 and list 2, the updaters.
        if (i == 0 || (hooks & (1u << (i - 1))) != 0) {
            component.listSlots[i] = static_cast<std::uint32_t>(lists[i]->size());
            lists[i]->push_back(&component);
        }
    }
}

// Nulls the entries instead of erasing them, because a phase may be walking these lists by index.
// Comparing the pointer rejects slots of lists the component never joined.
void Scene::Forget(Component& component) {
    const auto lists = ComponentLists();
    for (std::size_t i = 0; i < lists.size(); ++i) {
        std::vector<Component*>& list = *lists[i];
        const std::uint32_t slot = component.listSlots[i];
        if (slot < list.size() && list[slot] == &component) {
            list[slot] = nullptr;
        }
    }
    if (component.startQueued && component.startSlot < pendingStarts.size() &&
        pendingStarts[component.startSlot] == &component) {
        pendingStarts[component.startSlot] = nullptr;
    }
    holes = true;
}

// Closes the holes in order and updates the slots: [A, null, B] becomes [A, B] and B's slot goes
// from 2 to 1. The early return keeps a flush without destroys cheap.
void Scene::Compact() {
    if (!holes) {
        return;
    }
    const auto lists = ComponentLists();
    for (std::size_t i = 0; i < lists.size(); ++i) {
        std::vector<Component*>& list = *lists[i];
        std::size_t kept = 0;
        for (Component* component : list) {
            if (component != nullptr) {
                component->listSlots[i] = static_cast<std::uint32_t>(kept);
                list[kept++] = component;
            }
        }
        list.resize(kept);
    }
    std::size_t kept = 0;
    for (Component* component : pendingStarts) {
        if (component != nullptr) {
            component->startSlot = static_cast<std::uint32_t>(kept);
            pendingStarts[kept++] = component;
        }
    }
    pendingStarts.resize(kept);
    kept = 0;
    for (std::unique_ptr<SceneObject>& object : objects) {
        if (object != nullptr) {
            object->sceneSlot = static_cast<std::uint32_t>(kept);
            // Before the first hole an entry is assigned to itself; unique_ptr releases before it
            // resets, so the object survives.
            objects[kept++] = std::move(object);
        }
    }
    objects.resize(kept);
    holes = false;
}

void Scene::QueueStart(Component& component) {
    if (component.started || component.startQueued) {
        return;
    }
    component.startQueued = true;
    component.startSlot = static_cast<std::uint32_t>(pendingStarts.size());
    pendingStarts.push_back(&component);
}

void Scene::Wake(Component& component) {
    if (component.awoken) {
        return;
    }
    // Set before the hook, so a nested call cannot run Awake twice; it also decides whether
    // OnDestroy is due later.
    component.awoken = true;
    Call(component, "Awake", [&] { component.Awake(); });
}

// Needs the component enabled, its object active in the hierarchy and no destroy pending.
// enableCalled pairs the hooks: OnEnable does not repeat until Disable has cleared it. QueueStart
// ignores components that have started or are waiting.
void Scene::Enable(Component& component) {
    if (component.enableCalled || component.destroyQueued || !component.enabled ||
        !component.owner->activeInHierarchy) {
        return;
    }
    component.enableCalled = true;
    Call(component, "OnEnable", [&] { component.OnEnable(); });
    QueueStart(component);
}

void Scene::Disable(Component& component) {
    if (!component.enableCalled) {
        return;
    }
    component.enableCalled = false;
    Call(component, "OnDisable", [&] { component.OnDisable(); });
}

// Awake, OnEnable, OnDisable and Start have their flags set before this call, so one that throws
// still counts as run; a throwing Update is called again next frame.
template <typename Hook> void Scene::Call(Component& component, const char* hookName, Hook hook) {
    // A failing component is reported and the frame goes on, as a player would expect.
    try {
        hook();
    } catch (const std::exception& error) {
        Log::Error(TypeName(typeid(component)) + "." + hookName + " on " + component.owner->Name() + ": " +
                   error.what());
    }
}

void Scene::RunStarts() {
    if (pendingStarts.empty()) {
        return;
    }
    // Starts may queue more starts; those wait for the next pass. Nothing is destroyed during the pass.
    startBatch.clear();
    startBatch.swap(pendingStarts);
    for (Component* component : startBatch) {
        if (component == nullptr) {
            continue;
        }
        component->startQueued = false;
        // A component disabled since it was queued is dropped here; startQueued is already false,
        // so the next Enable queues it again.
        if (!component->enableCalled || component->started || component->destroyQueued) {
            continue;
        }
        component->started = true;
        Call(*component, "Start", [&] { component->Start(); });
    }
}

bool Scene::Ticks(const Component* component) {
    return component != nullptr && component->started && component->enableCalled && !component->destroyQueued;
}

template <typename Hook>
void Scene::ForEachTicking(std::vector<Component*>& list, const char* hookName, Hook hook) {
    // Index loop: components added during the phase are appended and have not started yet.
    for (std::size_t i = 0; i < list.size(); ++i) {
        // Copied out, since a hook that adds components may reallocate the list.
        Component* component = list[i];
        if (Ticks(component)) {
            Call(*component, hookName, [&] { hook(*component); });
        }
    }
}

void Scene::RunFixedUpdates() {
    ForEachTicking(fixedUpdaters, "FixedUpdate", [](Component& c) { c.FixedUpdate(); });
}

void Scene::RunUpdates() {
    ForEachTicking(updaters, "Update", [](Component& c) { c.Update(); });
}

void Scene::RunLateUpdates() {
    ForEachTicking(lateUpdaters, "LateUpdate", [](Component& c) { c.LateUpdate(); });
}

void Scene::RunOnGUI() {
    ForEachTicking(guiCallers, "OnGUI", [](Component& c) { c.OnGUI(); });
}

void Scene::NotifyApplicationPause(bool paused) {
    for (std::size_t i = 0; i < components.size(); ++i) {
        Component* c = components[i];
        // Unlike Ticks, this does not ask for started, so a component can hear the pause before
        // its Start.
        if (c != nullptr && c->enableCalled && !c->destroyQueued) {
            Call(*c, "OnApplicationPause", [&] { c->OnApplicationPause(paused); });
        }
    }
}

void Scene::NotifyApplicationQuit() {
    for (std::size_t i = 0; i < components.size(); ++i) {
        Component* c = components[i];
        if (c != nullptr && c->enableCalled && !c->destroyQueued) {
            Call(*c, "OnApplicationQuit", [&] { c->OnApplicationQuit(); });
        }
    }
}

void Scene::QueueDestroy(SceneObject& object) {
    // Already set when an ancestor was queued, so a child destroyed after its parent adds no
    // second entry.
    if (object.destroyQueued) {
        return;
    }
    // Everything below is going too: it stops getting per-frame calls now.
    MarkDestroyQueued(object);
    pendingObjectDestroys.emplace_back(object);
}

void Scene::MarkDestroyQueued(SceneObject& object) {
    object.destroyQueued = true;
    for (const auto& component : object.components) {
        component->destroyQueued = true;
        component->StopAllRoutines();
    }
    for (Transform* child : object.GetTransform().Children()) {
        MarkDestroyQueued(child->GetSceneObject());
    }
}

// Components go before objects, in batches swapped out so that hooks can queue more while a batch
// is walked. The queues hold Refs: a component queued by a hook and then freed with its object
// reads null on the next pass. Compact comes last, because slots must not move while DestroyNow
// uses them.
void Scene::FlushDestroys() {
    // Destroy hooks may destroy more; run until nothing is pending.
    while (!pendingObjectDestroys.empty() || !pendingComponentDestroys.empty()) {
        componentBatch.clear();
        componentBatch.swap(pendingComponentDestroys);
        for (Ref<Component>& component : componentBatch) {
            if (Component* c = component.Get()) {
                DestroyComponentNow(*c);
            }
        }
        componentBatch.clear();
        objectBatch.clear();
        objectBatch.swap(pendingObjectDestroys);
        for (Ref<SceneObject>& object : objectBatch) {
            if (SceneObject* o = object.Get()) {
                DestroyNow(*o);
            }
        }
        objectBatch.clear();
    }
    Compact();
}

// Hooks run first, while the component is still listed and owned. Forget must precede the erase,
// which frees the component; the reference must not be used after that.
void Scene::DestroyComponentNow(Component& component) {
    Disable(component);
    component.StopAllRoutines();
    if (component.awoken) {
        Call(component, "OnDestroy", [&] { component.OnDestroy(); });
    }
    Forget(component);
    auto& owned = component.owner->components;
    std::erase_if(owned, [&](const std::unique_ptr<Component>& c) { return c.get() == &component; });
}

void Scene::DestroyNow(SceneObject& root) {
    // Members, not locals: a destroy hook may queue more destroys, but never runs this again meanwhile.
    doomed.clear();
    walk.assign(1, &root.GetTransform());
    // Depth first from a stack, so a parent enters doomed before its children. For root R with
    // children A and B, and C under A, the order is R, B, A, C; the reverse frees C, A, B, R.
    while (!walk.empty()) {
        Transform* t = walk.back();
        walk.pop_back();
        doomed.push_back(&t->GetSceneObject());
        for (Transform* child : t->Children()) {
            walk.push_back(child);
        }
    }
    // Index loops: hooks may add components, never objects to this tree (it is queued for destruction).
    for (SceneObject* object : doomed) {
        for (std::size_t i = 0; i < object->components.size(); ++i) {
            Component& component = *object->components[i];
            Disable(component);
            component.StopAllRoutines();
        }
    }
    // A separate pass, so the tree's OnDisable calls come before its first OnDestroy, and hooks
    // can still reach the tree's other objects, none of which is freed yet.
    for (SceneObject* object : doomed) {
        for (std::size_t i = 0; i < object->components.size(); ++i) {
            Component& component = *object->components[i];
            if (component.awoken) {
                Call(component, "OnDestroy", [&] { component.OnDestroy(); });
            }
        }
    }
    for (SceneObject* object : doomed) {
        for (const auto& component : object->components) {
            Forget(*component);
        }
    }

    root.GetTransform().DetachFromParent();
    // Children go before their parents.
    for (auto it = doomed.rbegin(); it != doomed.rend(); ++it) {
        // Resetting leaves a null in place, so the other slots stay valid for the rest of the
        // flush.
        objects[(*it)->sceneSlot].reset();
        --liveObjects;
    }
    holes = true;
    doomed.clear();
}

} // namespace engine
