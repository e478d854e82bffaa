#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/LayerMask.h"

#include <functional>
#include <vector>

namespace engine {
class BoxCollider;
class Collider;
} // namespace engine

namespace game {

/// Watches the area of its object's box collider and reports when something on `_TriggerLayer`
/// enters it and when that leaves again; one target at a time.
class BasePlayerTrigger : public engine::Cloneable<BasePlayerTrigger> {
public:
    engine::LayerMask _TriggerLayer = 0;
    /// After a leave, keep watching.
    bool _ReentrantArea = true;
    /// Called with the collider that entered.
    std::function<void(engine::Collider*)> onEnter;
    /// Called with the collider that left; null when it was destroyed while inside.
    std::function<void(engine::Collider*)> onLeave;

    bool HasTarget() const { return hasTarget; }
    void SetHasTarget(bool value) { hasTarget = value; }
    engine::Collider* ColObj() const { return colObj.Get(); }
    void SetColObj(engine::Collider* value) { colObj = value; }
    bool IsAvailable() const { return isAvailable; }
    void SetIsAvailable(bool value) { isAvailable = value; }

    auto Refs() { return std::tie(evtCol, colObj); }

    void Awake() override;
    void Update() override;
    /// Whether `target` may enter; every object may.
    virtual bool ShouldEnter(engine::SceneObject& target);
    /// Turns the watching on or off.
    virtual void SetAvailability(bool ok);

protected:
    engine::Ref<engine::BoxCollider> evtCol;

private:
    bool hasTarget = false;
    engine::Ref<engine::Collider> colObj;
    bool isAvailable = true;
    std::vector<engine::Collider*> inside;
};

} // namespace game
