/*
 * Lends out copies of a template and takes them back when their time is up. `Emit` gets a copy
 * from `GetAvailableInstance`, which files it in `activePool` with an age of 0; `Age` puts expired
 * ids in `stagingPool`, and `LateUpdate` moves those copies to `recycled` and `recyclePool`.
 * Removal waits for `LateUpdate` because `Age` is still iterating over `activePool`. Map nodes
 * travel between the pools instead of being freed.
 */
#include "views/FeedbackEmitter.h"

#include "kit/RandomUtils.h"

#include "engine/core/Host.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

#include <algorithm>

namespace game {

AttractionCurve LinearCurve(float from, float to) {
    // Hermite keys whose tangents equal the slope trace the straight line exactly.
    const float slope = to - from;
    return AttractionCurve({{0.0f, from, slope, slope}, {1.0f, to, slope, slope}});
}

float FeedbackEmitter::AgeOf(const engine::SceneObject& instance) const {
    auto found = activeCounter.find(instance.InstanceId());
    return found == activeCounter.end() ? -1.0f : found->second;
}

void FeedbackEmitter::LateUpdate() {
    if (!passedChecks) {
        return;
    }
    for (std::int32_t id : stagingPool) {
        // An id can be staged more than once if `Age` runs again before this. The second time it
        // is no longer active and is skipped, which keeps `recyclePool` free of duplicates.
        auto live = activePool.find(id);
        if (live == activePool.end()) {
            continue;
        }
        auto node = activePool.extract(live);
        if (engine::SceneObject* object = node.mapped().Get()) {
            object->SetActive(false);
            recyclePool.push_back(id);
            recycled.insert(std::move(node));
        } else {
            // The object was destroyed elsewhere, so there is nothing to reuse but the map node.
            spareInstances.nodes.push_back(std::move(node));
        }
        if (auto age = activeCounter.find(id); age != activeCounter.end()) {
            spareAges.nodes.push_back(activeCounter.extract(age));
        }
    }
    stagingPool.clear();
}

void FeedbackEmitter::FailCheck(const std::string& warning) {
    passedChecks = false;
    engine::Log::Warning(warning);
}

engine::SceneObject* FeedbackEmitter::Emit(engine::SceneObject& templateObject, glm::vec3 originPos,
                                           bool isLocal) {
    // The clamp comes before the unsigned cast: a limit of -1 would otherwise turn into a huge
    // number instead of 0.
    if (!passedChecks || activePool.size() >= static_cast<std::size_t>(std::max(_MaxParticles, 0))) {
        return nullptr;
    }
    engine::SceneObject& instance = GetAvailableInstance(templateObject);
    // `_RandomnessX` is only a switch; the width comes from `_RandomX`, so 30 shifts the point by
    // -30 to 30.
    if (_RandomnessX > 0.0f) {
        originPos.x += RandomUtils::Range(-_RandomX, _RandomX);
    }
    if (_RandomnessY > 0.0f) {
        originPos.y += RandomUtils::Range(-_RandomY, _RandomY);
    }
    if (isLocal) {
        instance.GetTransform().SetLocalPosition(originPos);
    } else {
        instance.GetTransform().SetPosition(originPos);
    }
    return &instance;
}

engine::SceneObject& FeedbackEmitter::GetAvailableInstance(engine::SceneObject& templateObject) {
    // Takes the oldest waiting copy and drops ids whose object has been destroyed, until one is
    // usable or the queue is empty.
    while (!recyclePool.empty()) {
        const std::int32_t id = recyclePool.front();
        recyclePool.erase(recyclePool.begin());
        auto node = recycled.extract(id);
        if (node.empty()) {
            continue;
        }
        engine::SceneObject* object = node.mapped().Get();
        if (object == nullptr) {
            spareInstances.nodes.push_back(std::move(node));
            continue;
        }
        activePool.insert(std::move(node));
        Place(activeCounter, spareAges, id, 0.0f);
        object->SetActive(true);
        return *object;
    }
    if (_HideTemplateAtInitialization) {
        templateObject.SetActive(false);
    }
    engine::Transform* container = _Container.Get() != nullptr ? _Container.Get() : &GetTransform();
    engine::SceneObject& copy =
        engine::Host::Current().GetScene().Instantiate(templateObject, container, false);
    // The template may be inactive, by the lines above or from its set-up, so the copy is switched
    // on explicitly.
    copy.SetActive(true);
    Place(activePool, spareInstances, copy.InstanceId(), engine::Ref<engine::SceneObject>(&copy));
    Place(activeCounter, spareAges, copy.InstanceId(), 0.0f);
    return copy;
}

template <typename Map, typename Value>
void FeedbackEmitter::Place(Map& map, SpareNodes<Map>& spares, std::int32_t id, Value value) {
    if (auto found = map.find(id); found != map.end()) {
        found->second = std::move(value);
        return;
    }
    if (spares.nodes.empty()) {
        map.emplace(id, std::move(value));
        return;
    }
    typename Map::node_type node = std::move(spares.nodes.back());
    spares.nodes.pop_back();
    // A key can be changed only while its node is outside the map. This lets a spare node serve a
    // new id without an allocation.
    node.key() = id;
    node.mapped() = std::move(value);
    map.insert(std::move(node));
}

// Drops the bookkeeping only: no scene object is destroyed or hidden here.
void FeedbackEmitter::ForgetInstances() {
    activePool.clear();
    activeCounter.clear();
    recyclePool.clear();
    recycled.clear();
    stagingPool.clear();
    spareInstances.nodes.clear();
    spareAges.nodes.clear();
}

} // namespace game
