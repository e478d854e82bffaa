/*
 * Connects a component to the scene and to the routine scheduler: enabling goes through the
 * owner's scene, routines through the current host.
 */
#include "engine/core/Component.h"

#include "engine/core/Errors.h"
#include "engine/core/Host.h"
#include "engine/core/Scene.h"
#include "engine/core/TypeName.h"
#include "engine/routine/RoutineScheduler.h"

namespace engine {

// Owner, lifecycle flags and list slots keep their defaults, so a copy starts unattached and not
// yet awoken.
Component::Component(const Component& other) : Object(other), enabled(other.enabled), hooks(other.hooks) {}

Component::~Component() = default;

Transform& Component::GetTransform() const {
    return owner->GetTransform();
}

void Component::SetEnabled(bool value) {
    if (enabled == value) {
        return;
    }
    enabled = value;
    // Without an active owner just the flag changes, and the scene is not told.
    if (owner == nullptr || !owner->ActiveInHierarchy()) {
        return;
    }
    if (value) {
        owner->GetScene().Enable(*this);
    } else {
        owner->GetScene().Disable(*this);
    }
}

std::unique_ptr<Component> Component::Clone() const {
    throw NotSupportedError(TypeName(typeid(*this)) +
                            " cannot be cloned; derive it through engine::Cloneable");
}

RoutineId Component::StartRoutine(Routine routine) {
    return Host::Current().Routines().Start(*this, std::move(routine));
}

void Component::StopRoutine(RoutineId id) {
    // TryCurrent makes stopping a no-op when no host runs, whereas StartRoutine throws through
    // Current.
    if (Host* host = Host::TryCurrent()) {
        host->Routines().Stop(id);
    }
}

void Component::StopAllRoutines() {
    if (Host* host = Host::TryCurrent()) {
        host->Routines().StopAll(*this);
    }
}

} // namespace engine
