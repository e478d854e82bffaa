#pragma once

#include "engine/core/Object.h"
#include "engine/core/TransformBlock.h"

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

namespace engine {

class SceneObject;
class TransformListener;

/// Position, rotation and scale of a scene object, relative to its parent; also the hierarchy.
/// World values are cached: a change marks the transform and everything below it stale, and the next
/// read recomputes them from the parents once. The cache lives beside the caches of the transforms
/// made around it (see `TransformBlock`), so only a scene's `TransformStore` makes transforms.
class Transform : public Object {
public:
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;
    ~Transform() override;

    /// The scene object this transform belongs to.
    SceneObject& GetSceneObject() const { return owner; }

    const glm::vec3& LocalPosition() const { return localPosition; }
    void SetLocalPosition(const glm::vec3& position) {
        localPosition = position;
        Changed();
    }
    const glm::quat& LocalRotation() const { return localRotation; }
    void SetLocalRotation(const glm::quat& rotation) {
        localRotation = glm::normalize(rotation);
        Changed();
    }
    const glm::vec3& LocalScale() const { return localScale; }
    void SetLocalScale(const glm::vec3& scale) {
        localScale = scale;
        Changed();
    }
    /// Local rotation as Euler angles in degrees, each in [0, 360).
    glm::vec3 LocalEulerAngles() const;
    void SetLocalEulerAngles(const glm::vec3& degrees);

    /// World position.
    const glm::vec3& Position() const { return Pose().position; }
    void SetPosition(const glm::vec3& position);
    /// World rotation.
    const glm::quat& Rotation() const { return Pose().rotation; }
    void SetRotation(const glm::quat& rotation);
    /// World rotation as Euler angles in degrees.
    glm::vec3 EulerAngles() const;
    void SetEulerAngles(const glm::vec3& degrees);
    /// World scale, ignoring skew.
    const glm::vec3& LossyScale() const { return Pose().scale; }

    /// World +z, +x and +y of this transform.
    glm::vec3 Forward() const;
    glm::vec3 Right() const;
    glm::vec3 Up() const;
    /// Turns the transform so that its forward points along `direction`.
    void SetForward(const glm::vec3& direction);

    const glm::mat4& LocalToWorldMatrix() const {
        Refresh();
        return Block().matrices[Slot()];
    }
    glm::mat4 WorldToLocalMatrix() const;

    /// Local point to world point (position, rotation and scale).
    glm::vec3 TransformPoint(const glm::vec3& point) const;
    /// Local vector to world vector (rotation and scale).
    glm::vec3 TransformVector(const glm::vec3& vector) const;
    /// Local direction to world direction (rotation only).
    glm::vec3 TransformDirection(const glm::vec3& direction) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& point) const;
    glm::vec3 InverseTransformVector(const glm::vec3& vector) const;
    glm::vec3 InverseTransformDirection(const glm::vec3& direction) const;

    /// Turns the forward towards `worldPoint`.
    void LookAt(const glm::vec3& worldPoint, const glm::vec3& up = glm::vec3(0, 1, 0));
    /// Rotates by Euler angles in degrees about the local axes.
    void Rotate(const glm::vec3& degrees);
    /// Rotates about a world axis through a world point.
    void RotateAround(const glm::vec3& point, const glm::vec3& axis, float degrees);

    /// The parent, or null at the scene root.
    Transform* Parent() const { return parent; }
    /// Moves this transform under `newParent` (null: the root). With `worldPositionStays` the world
    /// position, rotation and scale are kept; otherwise the local values are.
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    const std::vector<Transform*>& Children() const { return children; }
    int ChildCount() const { return static_cast<int>(children.size()); }
    Transform* GetChild(int index) const;
    /// A descendant by a path of names ("Body/Head"), or null.
    Transform* Find(std::string_view path) const;
    /// The topmost ancestor (itself at the root).
    Transform& Root();
    /// Whether `ancestor` is this transform or one of its parents.
    bool IsChildOf(const Transform& ancestor) const;

    /// Grows whenever any transform's local values or parent change.
    static std::uint64_t ChangeCount() { return changeCount; }
    /// Grows whenever this transform's world placement changes (a parent's move included); a cache
    /// that keeps the stamp it last saw knows whether to re-read.
    std::uint64_t ChangeStamp() const {
        Refresh(); // a read: the next change tells the listeners again
        return changeStamp;
    }

    /// Tells `listener` of world changes until removed; see `TransformListener`.
    void AddListener(TransformListener& listener);
    void RemoveListener(TransformListener& listener);

private:
    friend class Scene;
    friend class TransformStore;

    explicit Transform(SceneObject& owner);

    TransformBlock& Block() const { return TransformBlock::Of(this); }
    std::size_t Slot() const {
        // Within a block, so 32 bits are enough; they divide faster.
        const auto inBlock = static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(this) &
                                                        (TransformBlock::Alignment - 1));
        return (inBlock - std::uint32_t{TransformBlock::CellsOffset}) / std::uint32_t{sizeof(Transform)};
    }
    const WorldPose& Pose() const {
        Refresh();
        return Block().poses[Slot()];
    }
    bool& Stale() const { return Block().stale[Slot()]; }
    void Refresh() const {
        if (Stale()) [[unlikely]] {
            RefreshWorld();
        }
    }
    // noexcept matters: a read that may throw makes the compiler keep the reading loop's values in memory.
    void RefreshWorld() const noexcept;
    void Changed() {
        ++changeCount;
        MarkWorldStale();
    }
    void MarkWorldStale();
    void DetachFromParent();

    inline static std::uint64_t changeCount = 0;
    inline static std::uint64_t lastStamp = 0;

    SceneObject& owner;
    glm::vec3 localPosition{0.0f};
    glm::quat localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale{1.0f};
    Transform* parent = nullptr;
    std::vector<Transform*> children;
    std::vector<TransformListener*> listeners;
    std::uint64_t changeStamp = ++lastStamp;
};

} // namespace engine
