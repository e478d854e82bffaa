#pragma once

#include "kit/AttractionCurve.h"

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

namespace game {

/// The straight line from (0, `from`) to (1, `to`).
AttractionCurve LinearCurve(float from, float to);

/// The shared design of the floating-text and touch-trace emitters: at most `_MaxParticles` live copies
/// of a template, each aged every frame and recycled (first in, first out) once it has lived
/// `_LifeTime` seconds. Copies are never destroyed while the emitter lives, and once the emitter has made
/// its copies, emitting and recycling them allocates nothing.
class FeedbackEmitter : public engine::Component {
public:
    /// Parent of new instances; the emitter's own transform when none.
    engine::Ref<engine::Transform> _Container;
    float _LifeTime = 1.0f;
    std::int32_t _MaxParticles = 10;
    float _RandomX = 0.0f;
    float _RandomY = 0.0f;
    /// An axis gets a random offset only when its value is above 0.
    float _RandomnessX = 0.0f;
    float _RandomnessY = 0.0f;
    /// Alpha by age in seconds.
    AttractionCurve _AlphaCurve = LinearCurve(1.0f, 0.5f);
    bool _HideTemplateAtInitialization = true;

    /// False when the set-up is invalid; the emitter then does nothing.
    bool PassedChecks() const { return passedChecks; }
    /// Instances on screen now.
    std::size_t LiveCount() const { return activePool.size(); }
    /// Instances on screen and waiting for reuse.
    std::size_t InstanceCount() const { return activePool.size() + recyclePool.size(); }
    /// Age in seconds of a live instance, or a negative number for anything else.
    float AgeOf(const engine::SceneObject& instance) const;

    /// Takes the instances that reached their life time this frame off the screen.
    void LateUpdate() override;
    auto Refs() { return std::tie(_Container); }

protected:
    /// Clears `passedChecks` and logs `warning` once.
    void FailCheck(const std::string& warning);
    /// A live instance of `templateObject` placed at `originPos` (local or world), or null when the
    /// live limit is reached or the checks failed.
    engine::SceneObject* Emit(engine::SceneObject& templateObject, glm::vec3 originPos, bool isLocal);
    /// Adds `deltaTime` to every live instance's age, calls `step(instance, age)` and notes those that
    /// have lived their time.
    template <typename Step> void Age(float deltaTime, Step step) {
        if (!passedChecks) {
            return;
        }
        for (auto& [id, instance] : activePool) {
            engine::SceneObject* object = instance.Get();
            if (object == nullptr) {
                stagingPool.push_back(id); // destroyed behind the emitter's back
                continue;
            }
            float& age = activeCounter[id];
            age += deltaTime;
            step(*object, age);
            if (age >= _LifeTime) {
                stagingPool.push_back(id);
            }
        }
    }
    /// Forgets every instance, for a clone that carries the settings only.
    void ForgetInstances();

    std::map<std::int32_t, engine::Ref<engine::SceneObject>> activePool;
    std::map<std::int32_t, float> activeCounter;
    /// Ids of instances ready for reuse, oldest first (each at most once); `recycled` holds the objects.
    std::vector<std::int32_t> recyclePool;
    std::vector<std::int32_t> stagingPool;
    bool passedChecks = true;

private:
    using InstanceMap = std::map<std::int32_t, engine::Ref<engine::SceneObject>>;
    using AgeMap = std::map<std::int32_t, float>;
    /// Map nodes taken out, kept for the next insertion so a recycled instance costs no allocation. A
    /// copy starts with none, as a clone starts with no instances.
    template <typename Map> struct SpareNodes {
        SpareNodes() = default;
        SpareNodes(const SpareNodes&) {}
        SpareNodes& operator=(const SpareNodes&) { return *this; }
        std::vector<typename Map::node_type> nodes;
    };

    engine::SceneObject& GetAvailableInstance(engine::SceneObject& templateObject);
    /// Files `value` under `id` in `map`, in a node an earlier removal left in `spares` when there is one.
    template <typename Map, typename Value>
    static void Place(Map& map, SpareNodes<Map>& spares, std::int32_t id, Value value);

    InstanceMap recycled;
    SpareNodes<InstanceMap> spareInstances;
    SpareNodes<AgeMap> spareAges;
};

} // namespace game
