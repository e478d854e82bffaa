/*
 * Keeps each object's effective active state in line with its own flag and its parent's, and has
 * the scene wake, enable or disable components when that state flips. SetActive and
 * OnParentChanged both lead to RefreshHierarchy, which picks Activate or Deactivate; these handle
 * the object's components first, then refresh the children. Attach brings a component added later
 * to the same state.
 */
#include "engine/core/SceneObject.h"

#include "engine/core/Errors.h"
#include "engine/core/Scene.h"

namespace engine {

SceneObject::SceneObject(Scene& scene, std::string name)
    : scene(scene), transform(scene.transforms.Create(*this)), name(std::move(name)) {}

SceneObject::~SceneObject() {
    // Components may still speak to the transform as they go.
    components.clear();
    scene.transforms.Destroy(transform);
}

void SceneObject::SetLayer(int value) {
    // An out-of-range value throws before the field changes.
    if (value < 0 || value > 31) {
        throw ArgumentOutOfRangeError("A layer must be between 0 and 31.", "layer");
    }
    layer = value;
}

void SceneObject::SetActive(bool value) {
    if (activeSelf == value) {
        return;
    }
    activeSelf = value;
    RefreshHierarchy();
}

SceneObject* SceneObject::Parent() const {
    Transform* parent = transform.Parent();
    return parent == nullptr ? nullptr : &parent->GetSceneObject();
}

std::vector<SceneObject*> SceneObject::Children() const {
    std::vector<SceneObject*> result;
    result.reserve(transform.Children().size());
    for (Transform* child : transform.Children()) {
        result.push_back(&child->GetSceneObject());
    }
    return result;
}

void SceneObject::SetHooks(Component& component, std::uint8_t hooks) {
    component.hooks = hooks;
}

void SceneObject::Attach(std::unique_ptr<Component> component) {
    component->owner = this;
    // The reference must be taken before the move, which leaves `component` null.
    Component& added = *component;
    components.push_back(std::move(component));
    scene.Register(added);
    if (activeInHierarchy) {
        scene.Wake(added);
        if (added.enabled) {
            scene.Enable(added);
        }
    }
}

void SceneObject::OnParentChanged() {
    RefreshHierarchy();
}

void SceneObject::RefreshHierarchy() {
    const SceneObject* parent = Parent();
    // A child with activeSelf true under an inactive parent gives false; if it was already
    // inactive, no hook runs and its subtree is not visited.
    const bool nowActive = activeSelf && (parent == nullptr || parent->activeInHierarchy);
    if (nowActive == activeInHierarchy) {
        return;
    }
    if (nowActive) {
        Activate();
    } else {
        Deactivate();
    }
}

void SceneObject::Activate() {
    // Set before the loops, because each child's RefreshHierarchy reads this flag through its
    // parent.
    activeInHierarchy = true;
    // Index loops: a hook may add components or children.
    for (std::size_t i = 0; i < components.size(); ++i) {
        Component& component = *components[i];
        scene.Wake(component);
        // Waking may run code that deactivates the object, so the flag is read again before
        // enabling.
        if (component.enabled && activeInHierarchy) {
            scene.Enable(component);
        }
    }
    for (std::size_t i = 0; i < transform.Children().size(); ++i) {
        transform.Children()[i]->GetSceneObject().RefreshHierarchy();
    }
}

void SceneObject::Deactivate() {
    activeInHierarchy = false;
    for (std::size_t i = 0; i < components.size(); ++i) {
        Component& component = *components[i];
        scene.Disable(component);
        component.StopAllRoutines();
    }
    for (std::size_t i = 0; i < transform.Children().size(); ++i) {
        transform.Children()[i]->GetSceneObject().RefreshHierarchy();
    }
}

} // namespace engine
