/*
 * Converts between local and world placement and keeps the parent and child links this depends on.
 * Setters write local values and then call `Changed`, which marks the cached world values here and
 * below stale; the next read goes through `RefreshWorld`, which pulls from the parent. World
 * setters first convert their argument into the parent's space. Code that writes a local value or
 * `parent` must call `Changed` afterwards, or readers keep the old cache.
 */
#include "engine/core/Transform.h"

#include "engine/core/Errors.h"
#include "engine/core/MathUtil.h"
#include "engine/core/PortableMath.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TransformListener.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

namespace engine {

Transform::Transform(SceneObject& owner) : owner(owner) {
    // The block's flags have no initializer and a reused place still holds earlier values, so the
    // first read has to recompute.
    Stale() = true;
}

Transform::~Transform() = default;

glm::vec3 Transform::LocalEulerAngles() const {
    return QuatToEuler(localRotation);
}

void Transform::SetLocalEulerAngles(const glm::vec3& degrees) {
    localRotation = EulerToQuat(degrees);
    Changed();
}

void Transform::SetPosition(const glm::vec3& position) {
    localPosition = parent == nullptr ? position : parent->InverseTransformPoint(position);
    Changed();
}

void Transform::SetRotation(const glm::quat& rotation) {
    const glm::quat world = glm::normalize(rotation);
    // World is parent times local, so the parent's inverse goes on the left: under a parent turned
    // 90 degrees about y, a world turn of 120 is stored as 30.
    localRotation = parent == nullptr ? world : glm::normalize(glm::inverse(parent->Rotation()) * world);
    Changed();
}

void Transform::RefreshWorld() const noexcept {
    const glm::mat4 local = glm::translate(glm::mat4(1.0f), localPosition) * glm::mat4_cast(localRotation) *
                            glm::scale(glm::mat4(1.0f), localScale);
    TransformBlock& block = Block();
    const std::size_t slot = Slot();
    WorldPose& pose = block.poses[slot];
    if (parent == nullptr) {
        pose = {localPosition, localRotation, localScale};
        block.matrices[slot] = local;
    } else {
        // Reading the parent's rotation refreshes the parent first, and so on upwards, so no
        // ancestor is stale once this flag clears. Scales multiply per component, which drops any
        // skew.
        pose = {parent->TransformPoint(localPosition), glm::normalize(parent->Rotation() * localRotation),
                parent->LossyScale() * localScale};
        block.matrices[slot] = parent->LocalToWorldMatrix() * local;
    }
    Stale() = false;
}

void Transform::MarkWorldStale() {
    bool& stale = Stale();
    if (stale) {
        return;
    }
    // Set before the listeners run, so that one reading this transform inside its callback gets
    // the new values. `lastStamp` is shared, so two transforms never hold the same stamp.
    stale = true;
    changeStamp = ++lastStamp;
    // Index loops: a listener may add or remove listeners of other transforms, never of this one.
    for (std::size_t i = 0; i < listeners.size(); ++i) {
        listeners[i]->OnTransformChanged(*this);
    }
    for (Transform* child : children) {
        child->MarkWorldStale();
    }
}

void Transform::AddListener(TransformListener& listener) {
    listeners.push_back(&listener);
}

void Transform::RemoveListener(TransformListener& listener) {
    std::erase(listeners, &listener);
}

glm::vec3 Transform::EulerAngles() const {
    return QuatToEuler(Rotation());
}

void Transform::SetEulerAngles(const glm::vec3& degrees) {
    SetRotation(EulerToQuat(degrees));
}

glm::vec3 Transform::Forward() const {
    return Rotation() * glm::vec3(0, 0, 1);
}
glm::vec3 Transform::Right() const {
    return Rotation() * glm::vec3(1, 0, 0);
}
glm::vec3 Transform::Up() const {
    return Rotation() * glm::vec3(0, 1, 0);
}

void Transform::SetForward(const glm::vec3& direction) {
    SetRotation(LookRotation(direction));
}

glm::mat4 Transform::WorldToLocalMatrix() const {
    return glm::inverse(LocalToWorldMatrix());
}

glm::vec3 Transform::TransformPoint(const glm::vec3& point) const {
    glm::vec3 p = localRotation * (localScale * point) + localPosition;
    return parent == nullptr ? p : parent->TransformPoint(p);
}

glm::vec3 Transform::TransformVector(const glm::vec3& vector) const {
    glm::vec3 v = localRotation * (localScale * vector);
    return parent == nullptr ? v : parent->TransformVector(v);
}

glm::vec3 Transform::TransformDirection(const glm::vec3& direction) const {
    return Rotation() * direction;
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& point) const {
    // Undoes `TransformPoint` from the outermost ancestor inwards. With scale 2, no rotation and
    // position (1, 0, 0), local x 3 maps to 7, and back as (7 - 1) / 2 = 3. Scale components must
    // be non-zero along the chain.
    glm::vec3 p = parent == nullptr ? point : parent->InverseTransformPoint(point);
    return (glm::inverse(localRotation) * (p - localPosition)) / localScale;
}

glm::vec3 Transform::InverseTransformVector(const glm::vec3& vector) const {
    glm::vec3 v = parent == nullptr ? vector : parent->InverseTransformVector(vector);
    return (glm::inverse(localRotation) * v) / localScale;
}

glm::vec3 Transform::InverseTransformDirection(const glm::vec3& direction) const {
    return glm::inverse(Rotation()) * direction;
}

void Transform::LookAt(const glm::vec3& worldPoint, const glm::vec3& up) {
    SetRotation(LookRotation(worldPoint - Position(), up));
}

void Transform::Rotate(const glm::vec3& degrees) {
    // Multiplying on the right turns about the local axes; `RotateAround` multiplies on the left
    // to turn about a world axis. Normalizing keeps rounding errors from building up over repeated
    // calls.
    localRotation = glm::normalize(localRotation * EulerToQuat(degrees));
    Changed();
}

void Transform::RotateAround(const glm::vec3& point, const glm::vec3& axis, float degrees) {
    const glm::quat turn = portable::AngleAxis(glm::radians(degrees), glm::normalize(axis));
    SetPosition(point + turn * (Position() - point));
    SetRotation(turn * Rotation());
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent) {
        return;
    }
    // Checked before anything changes, so a throw leaves the hierarchy as it was. `IsChildOf` also
    // counts the transform itself, so it cannot become its own parent.
    if (newParent != nullptr && newParent->IsChildOf(*this)) {
        throw InvalidOperationError("Cannot parent " + owner.Name() + " under its own descendant");
    }
    // Copies, not references: the getters return references into the cache, which a refresh under
    // the new parent overwrites.
    const glm::vec3 worldPosition = Position();
    const glm::quat worldRotation = Rotation();
    const glm::vec3 worldScale = LossyScale();

    DetachFromParent();
    parent = newParent;
    if (parent != nullptr) {
        parent->children.push_back(this);
    }
    if (worldPositionStays) {
        SetPosition(worldPosition);
        SetRotation(worldRotation);
        localScale = parent == nullptr ? worldScale : worldScale / parent->LossyScale();
    }
    // Needed even when the local values stay: coming from the root, `DetachFromParent` marks
    // nothing, and a fresh transform under a stale parent would be missed by later marking.
    Changed();
    owner.OnParentChanged();
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= ChildCount()) {
        throw OutOfRangeError("Transform child out of bounds");
    }
    return children[static_cast<std::size_t>(index)];
}

Transform* Transform::Find(std::string_view path) const {
    const std::size_t slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    // Siblings may share a name, so a failed search below one match moves on to the next. For
    // "Body/Head", `head` is "Body" and the matching child looks for "Head".
    for (Transform* child : children) {
        if (child->owner.Name() != head) {
            continue;
        }
        if (slash == std::string_view::npos) {
            return child;
        }
        if (Transform* found = child->Find(path.substr(slash + 1))) {
            return found;
        }
    }
    return nullptr;
}

Transform& Transform::Root() {
    Transform* root = this;
    while (root->parent != nullptr) {
        root = root->parent;
    }
    return *root;
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t != nullptr; t = t->parent) {
        if (t == &ancestor) {
            return true;
        }
    }
    return false;
}

void Transform::DetachFromParent() {
    if (parent == nullptr) {
        return;
    }
    std::erase(parent->children, this);
    // Cleared before `Changed`, so a listener that reads world values there sees those of a root.
    parent = nullptr;
    Changed();
}

} // namespace engine
