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
        auto live = activePool.find(id);
        if (live == activePool.end()) {
            continue;
        }
        if (engine::SceneObject* object = live->second.Get()) {
            object->SetActive(false);
            recyclePool.Add(id);
            recycled[id] = live->second;
        }
        activePool.erase(live);
        activeCounter.erase(id);
    }
    stagingPool.clear();
}

void FeedbackEmitter::FailCheck(const std::string& warning) {
    passedChecks = false;
    engine::Log::Warning(warning);
}

engine::SceneObject* FeedbackEmitter::Emit(engine::SceneObject& templateObject, glm::vec3 originPos,
                                           bool isLocal) {
    if (!passedChecks || activePool.size() >= static_cast<std::size_t>(std::max(_MaxParticles, 0))) {
        return nullptr;
    }
    engine::SceneObject& instance = GetAvailableInstance(templateObject);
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
    while (recyclePool.Count() > 0) {
        const std::int32_t id = recyclePool.Dequeue();
        const engine::Ref<engine::SceneObject> ref = recycled[id];
        recycled.erase(id);
        if (engine::SceneObject* object = ref.Get()) {
            activePool[id] = ref;
            activeCounter[id] = 0.0f;
            object->SetActive(true);
            return *object;
        }
    }
    if (_HideTemplateAtInitialization) {
        templateObject.SetActive(false);
    }
    engine::Transform* container = _Container.Get() != nullptr ? _Container.Get() : &GetTransform();
    engine::SceneObject& copy =
        engine::Host::Current().GetScene().Instantiate(templateObject, container, false);
    copy.SetActive(true);
    activePool[copy.InstanceId()] = &copy;
    activeCounter[copy.InstanceId()] = 0.0f;
    return copy;
}

void FeedbackEmitter::ForgetInstances() {
    activePool.clear();
    activeCounter.clear();
    recyclePool.Clear();
    recycled.clear();
    stagingPool.clear();
}

} // namespace game
