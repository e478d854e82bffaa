/*
 * Polls a box each update and turns the overlaps into enter and leave callbacks for one remembered
 * target. While that target stays inside, other visitors are ignored. A leave ends the update, so
 * a successor can enter on the next one at the earliest.
 */
#include "hero/BasePlayerTrigger.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"

#include <algorithm>

namespace game {

// Without a box collider the component only warns, and `Update` then does nothing.
void BasePlayerTrigger::Awake() {
    evtCol = GetComponent<engine::BoxCollider>();
    if (!evtCol) {
        engine::Log::Warning("BasePlayerTrigger on " + GetSceneObject().Name() + " has no BoxCollider");
    }
}

void BasePlayerTrigger::Update() {
    if (!isAvailable || !evtCol) {
        return;
    }
    const engine::Transform& own = GetTransform();
    const glm::vec3 center = own.TransformPoint(evtCol->Center());
    const glm::vec3 halfSize = 0.5f * own.LossyScale() * evtCol->WorldBounds().extents;
    engine::Physics::OverlapBox(center, halfSize, inside, glm::quat(1, 0, 0, 0), _TriggerLayer);
    // The area's own colliders are not visitors.
    std::erase_if(inside,
                  [this](const engine::Collider* c) { return &c->GetSceneObject() == &GetSceneObject(); });

    if (hasTarget) {
        engine::Collider* target = colObj.Get();
        if (target != nullptr && std::find(inside.begin(), inside.end(), target) != inside.end()) {
            return;
        }
        // Gone from the area, or destroyed while inside: both are a leave.
        hasTarget = false;
        // Switched off before the callback, so `onLeave` can turn watching on again without being
        // overruled.
        if (!_ReentrantArea) {
            isAvailable = false;
        }
        if (onLeave) {
            onLeave(target);
        }
        // Cleared after the callback, which can therefore still read `ColObj`.
        colObj.Reset();
        return;
    }
    for (engine::Collider* candidate : inside) {
        // The first accepted candidate wins, in the order the overlap query returned them.
        if (ShouldEnter(candidate->GetSceneObject())) {
            colObj = candidate;
            hasTarget = true;
            if (onEnter) {
                onEnter(candidate);
            }
            return;
        }
    }
}

bool BasePlayerTrigger::ShouldEnter(engine::SceneObject& /*target*/) {
    return true;
}

// Keeps the remembered target. If it goes while watching is off, the leave is reported once
// watching resumes.
void BasePlayerTrigger::SetAvailability(bool ok) {
    isAvailable = ok;
}

} // namespace game
