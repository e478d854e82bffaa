#include "engine/core/Scene.h"

#include "engine/core/Log.h"
#include "engine/core/TypeName.h"

#include <algorithm>
#include <exception>
#include <unordered_set>

namespace engine {

Scene::Scene() {
    templateRoot = &CreateObject("[Templates]");
    templateRoot->SetActive(false);
}

Scene::~Scene() {
    for (SceneObject* root : RootObjects()) {
        QueueDestroy(*root);
    }
    QueueDestroy(*templateRoot);
    FlushDestroys();
}

SceneObject& Scene::CreateObject(std::string name, Transform* parent) {
    objects.push_back(std::make_unique<SceneObject>(*this, std::move(name)));
    SceneObject& object = *objects.back();
    if (parent != nullptr) {
        object.GetTransform().SetParent(parent, false);
    }
    return object;
}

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
    SceneObject& clone = *objects.back();
    clone.activeInHierarchy = false;
    clone.activeSelf = original.activeSelf;
    clone.layer = original.layer;
    clone.tag = original.tag;
    const Transform& from = original.GetTransform();
    Transform& to = clone.GetTransform();
    to.SetLocalPosition(from.LocalPosition());
    to.SetLocalRotation(from.LocalRotation());
    to.SetLocalScale(from.LocalScale());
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

void Scene::Destroy(Component& component) {
    if (component.destroyQueued) {
        return;
    }
    component.destroyQueued = true;
    component.StopAllRoutines();
    pendingComponentDestroys.emplace_back(component);
}

void Scene::DontDestroyOnLoad(SceneObject& object) {
    if (!IsDontDestroyOnLoad(object)) {
        dontDestroyOnLoad.push_back(&object);
    }
}

bool Scene::IsDontDestroyOnLoad(const SceneObject& object) const {
    return std::find(dontDestroyOnLoad.begin(), dontDestroyOnLoad.end(), &object) != dontDestroyOnLoad.end();
}

SceneObject* Scene::Find(const std::string& name) const {
    for (const auto& object : objects) {
        if (object->activeInHierarchy && !object->destroyQueued && object->Name() == name) {
            return object.get();
        }
    }
    return nullptr;
}

std::vector<SceneObject*> Scene::RootObjects() const {
    std::vector<SceneObject*> roots;
    for (const auto& object : objects) {
        if (object->Parent() == nullptr && object.get() != templateRoot) {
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

void Scene::Register(Component& component) {
    components.push_back(&component);
    const std::uint8_t hooks = component.hooks;
    if (hooks & FixedUpdateHook) {
        fixedUpdaters.push_back(&component);
    }
    if (hooks & UpdateHook) {
        updaters.push_back(&component);
    }
    if (hooks & LateUpdateHook) {
        lateUpdaters.push_back(&component);
    }
    if (hooks & OnGUIHook) {
        guiCallers.push_back(&component);
    }
}

std::array<std::vector<Component*>*, 6> Scene::ComponentLists() {
    return {&components, &pendingStarts, &fixedUpdaters, &updaters, &lateUpdaters, &guiCallers};
}

template <typename Dead> void Scene::Forget(Dead dead) {
    for (std::vector<Component*>* list : ComponentLists()) {
        for (Component*& c : *list) {
            if (c != nullptr && dead(c)) {
                c = nullptr;
            }
        }
    }
    componentsDirty = true;
}

void Scene::QueueStart(Component& component) {
    if (component.started || component.startQueued) {
        return;
    }
    component.startQueued = true;
    pendingStarts.push_back(&component);
}

void Scene::Wake(Component& component) {
    if (component.awoken) {
        return;
    }
    component.awoken = true;
    Call(component, "Awake", [&] { component.Awake(); });
}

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
    std::vector<Component*> batch;
    batch.swap(pendingStarts);
    for (Component* component : batch) {
        if (component == nullptr) {
            continue;
        }
        component->startQueued = false;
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

void Scene::FlushDestroys() {
    // Destroy hooks may destroy more; run until nothing is pending.
    while (!pendingObjectDestroys.empty() || !pendingComponentDestroys.empty()) {
        std::vector<Ref<Component>> componentBatch;
        componentBatch.swap(pendingComponentDestroys);
        for (Ref<Component>& component : componentBatch) {
            if (Component* c = component.Get()) {
                DestroyComponentNow(*c);
            }
        }
        std::vector<Ref<SceneObject>> objectBatch;
        objectBatch.swap(pendingObjectDestroys);
        for (Ref<SceneObject>& object : objectBatch) {
            if (SceneObject* o = object.Get()) {
                DestroyNow(*o);
            }
        }
    }
    if (componentsDirty) {
        for (std::vector<Component*>* list : ComponentLists()) {
            std::erase(*list, nullptr);
        }
        componentsDirty = false;
    }
}

void Scene::DestroyComponentNow(Component& component) {
    Disable(component);
    component.StopAllRoutines();
    if (component.awoken) {
        Call(component, "OnDestroy", [&] { component.OnDestroy(); });
    }
    Forget([&](const Component* c) { return c == &component; });
    auto& owned = component.owner->components;
    std::erase_if(owned, [&](const std::unique_ptr<Component>& c) { return c.get() == &component; });
}

void Scene::DestroyNow(SceneObject& root) {
    std::vector<SceneObject*> doomed;
    std::vector<Transform*> stack{&root.GetTransform()};
    while (!stack.empty()) {
        Transform* t = stack.back();
        stack.pop_back();
        doomed.push_back(&t->GetSceneObject());
        for (Transform* child : t->Children()) {
            stack.push_back(child);
        }
    }
    for (SceneObject* object : doomed) {
        for (const auto& component : object->components) {
            Disable(*component);
            component->StopAllRoutines();
        }
    }
    for (SceneObject* object : doomed) {
        for (const auto& component : object->components) {
            if (component->awoken) {
                Call(*component, "OnDestroy", [&] { component->OnDestroy(); });
            }
        }
    }

    std::unordered_set<const Component*> deadComponents;
    std::unordered_set<const SceneObject*> deadObjects(doomed.begin(), doomed.end());
    for (SceneObject* object : doomed) {
        for (const auto& component : object->components) {
            deadComponents.insert(component.get());
        }
    }
    Forget([&](const Component* c) { return deadComponents.contains(c); });
    std::erase_if(dontDestroyOnLoad, [&](const SceneObject* o) { return deadObjects.contains(o); });

    root.GetTransform().DetachFromParent();
    std::erase_if(objects,
                  [&](const std::unique_ptr<SceneObject>& o) { return deadObjects.contains(o.get()); });
}

} // namespace engine
