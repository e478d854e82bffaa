#pragma once

#include <cstdint>

namespace engine {

class Object;

/// Shared record between an object and the `Ref`s to it; outlives the object while refs remain.
struct RefBlock {
    Object* target = nullptr;
    std::uint32_t refs = 0;
};

/// Base of everything in the scene that has an identity: scene objects, transforms, components.
/// Instance ids are process-unique and never reused. Objects are neither copied nor moved as such;
/// a clone gets a new id.
class Object {
public:
    Object();
    Object(const Object& other);
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    /// Process-unique id of this object.
    std::int32_t InstanceId() const { return instanceId; }

    /// The block `Ref`s share; created on first use.
    RefBlock* AcquireRefBlock();

private:
    std::int32_t instanceId;
    RefBlock* refBlock = nullptr;
};

} // namespace engine
