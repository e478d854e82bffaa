/*
 * Runs the flights from two maps keyed by instance id, one holding the objects and one their
 * flight states. The play calls add entries, and `FixedUpdate` moves each object and switches it
 * from ejection to attraction. A flight ends by arriving, by `Forget` or by `Clear`, and only an
 * arrival raises the collect event. An id has to enter and leave both maps together.
 */
#include "pickups/Collect3DAnim.h"

#include "engine/core/Log.h"
#include "engine/core/PortableMath.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

#include <utility>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

namespace game {

namespace {

// A particle this close to the target point has arrived.
constexpr float ArrivalDistance = 0.01f;

} // namespace

void Collect3DAnim::Play(engine::SceneObject& pickable) {
    if (_EjectionMode == Collect3DEjectionMode::PickUp) {
        GeneratePickUp(pickable);
    }
}

void Collect3DAnim::Play() {
    switch (_EjectionMode) {
    case Collect3DEjectionMode::Circle:
        GenerateCircleParticles();
        break;
    case Collect3DEjectionMode::Cone:
        GenerateConeParticles();
        break;
    case Collect3DEjectionMode::PickUp:
        break;
    }
}

void Collect3DAnim::PlayAt(const glm::vec3& position, std::int32_t num) {
    _EndpointPosition = position;
    if (num > 0) {
        _EjectionBulkNum = num;
    }
    Play();
}

void Collect3DAnim::PlayAt(engine::Transform& trans, std::int32_t num) {
    _EndpointTransform = &trans;
    if (num > 0) {
        _EjectionBulkNum = num;
    }
    Play();
}

Collect3DAnim& Collect3DAnim::OnItemAdded(std::function<void()> callback) {
    onItemCollected.Clear();
    onItemCollected.Add(std::move(callback));
    return *this;
}

void Collect3DAnim::Clear() {
    // Returning a pickable ends its flight through `Forget`; take the maps out first.
    std::map<std::int32_t, engine::Ref<engine::SceneObject>> flying = std::move(particlesDict);
    // A moved-from map is valid but its content is unspecified, so it is emptied explicitly.
    particlesDict.clear();
    particlesData.clear();
    IParticlePool<Collect3DAnimParticle>* pool = GetPool();
    for (auto& [id, particle] : flying) {
        // Objects destroyed in flight are skipped; without a pool the rest simply stop where they
        // are.
        if (engine::SceneObject* object = particle.Get(); object != nullptr && pool != nullptr) {
            pool->ReturnParticle(*object);
        }
    }
}

void Collect3DAnim::Preview() {
    Clear();
    if (_EjectionMode == Collect3DEjectionMode::Circle) {
        GenerateCircleParticles();
    } else {
        GenerateConeParticles();
    }
}

IParticlePool<Collect3DAnimParticle>* Collect3DAnim::GetPool() const {
    engine::SceneObject* holder = _ParticlePool.Get();
    return holder == nullptr ? nullptr : holder->GetComponent<IParticlePool<Collect3DAnimParticle>>();
}

engine::SceneObject* Collect3DAnim::GetRawParticle() {
    IParticlePool<Collect3DAnimParticle>* pool = GetPool();
    engine::SceneObject* particle = pool == nullptr ? nullptr : pool->GetParticle();
    if (particle != nullptr) {
        particle->GetTransform().SetPosition(GetTransform().Position());
        particle->GetTransform().SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    }
    return particle;
}

// Erasing an absent id does nothing, so a pickable recycled after `Collect` or `Clear` has dropped
// its entry can still call this.
void Collect3DAnim::Forget(const engine::SceneObject& particle) {
    particlesDict.erase(particle.InstanceId());
    particlesData.erase(particle.InstanceId());
}

void Collect3DAnim::GeneratePickUp(engine::SceneObject& pickable) {
    const glm::vec3 away = GetTransform().Position() - pickable.GetTransform().Position();
    // A pickable right at the collector has no direction to be thrown in; it is only pulled.
    const float length = glm::length(away);
    const glm::vec3 d = length > 1e-6f ? away / length : glm::vec3(0.0f);
    const glm::vec3 rotation = RandomRotation();
    const std::int32_t id = pickable.InstanceId();
    // Starting over would throw out again a pickable that is already being pulled in.
    if (particlesDict.contains(id)) {
        return;
    }
    ParticleLifetimeData data;
    // `d` points from the pickable to the collector, and the minus sign turns the throw away from
    // it. With the collector at x = 0 and the pickable at x = 2, `away` is (-2, 0, 0) and `d` is
    // (-1, 0, 0).
    data.SpeedVector = -EjectionVector(d);
    data.Rotation = rotation;
    particlesDict[id] = &pickable;
    particlesData[id] = data;
}

void Collect3DAnim::GenerateCircleParticles() {
    GenerateRing(false);
}

void Collect3DAnim::GenerateConeParticles() {
    GenerateRing(true);
}

void Collect3DAnim::GenerateRing(bool cone) {
    if (_EjectionBulkNum <= 0) {
        return;
    }
    // Spreads the directions evenly in degrees: 8 particles give a step of 45 and angles 0, 45 and
    // so on up to 315.
    const float step = 360.0f / static_cast<float>(_EjectionBulkNum);
    const engine::Transform& own = GetTransform();
    for (std::int32_t i = 0; i < _EjectionBulkNum; ++i) {
        engine::SceneObject* particle = GetRawParticle();
        if (particle == nullptr) {
            engine::Log::Error(GetSceneObject().Name() + ": the particle pool hands out no particles");
            // Particles launched earlier in this loop keep flying.
            return;
        }
        const float angle = static_cast<float>(i) * step;
        const glm::vec3 v = engine::portable::AngleAxis(glm::radians(angle), own.Up()) * own.Forward();
        ParticleLifetimeData data;
        data.Rotation = RandomRotation();
        data.SpeedVector = EjectionVector(v);
        // The lean is added after `EjectionVector`, so `_ConeHeight` goes into the speed vector as
        // it is.
        if (cone) {
            data.SpeedVector += own.Up() * _ConeHeight;
        }
        AddRandomOffset(data);
        data.AngleOffset = angle;
        particlesDict[particle->InstanceId()] = particle;
        particlesData[particle->InstanceId()] = data;
    }
}

// Evaluated on each attraction step, so a moving target is followed and flights under way turn to
// a new endpoint.
glm::vec3 Collect3DAnim::TargetPoint() const {
    if (_AttractionMode == Collect3DAttractionMode::Fixed) {
        return _EndpointPosition;
    }
    const engine::Transform* target = _EndpointTransform.Get();
    return (target != nullptr ? *target : GetTransform()).Position();
}

void Collect3DAnim::FixedUpdate() {
    if (particlesDict.empty()) {
        return;
    }
    const float step = engine::Time::DeltaTime();
    for (auto entry = particlesDict.begin(); entry != particlesDict.end();) {
        const std::int32_t id = entry->first;
        engine::SceneObject* particle = entry->second.Get();
        if (particle == nullptr) { // destroyed behind the animator's back
            particlesData.erase(id);
            entry = particlesDict.erase(entry);
            continue;
        }
        ParticleLifetimeData& data = particlesData[id];
        engine::Transform& transform = particle->GetTransform();
        if (!data.IsAttraction) {
            transform.SetPosition(Eject(data, transform.Position(), step));
            Turn(transform, data, step);
            // Tested after the move, so attraction begins on the next step at the earliest.
            data.IsAttraction = data.EjectionLT >= _EjectionTime;
        } else {
            const glm::vec3 target = TargetPoint();
            transform.SetPosition(Attract(data, transform.Position(), target, step));
            Turn(transform, data, step);
            if (glm::length(target - transform.Position()) < ArrivalDistance) {
                // `Collect` erases this entry and its listeners may start or clear flights, so
                // `entry` and `data` must not be used afterwards. The map is ordered by id:
                // objects with lower ids have already moved in this step, those with higher ids
                // have not.
                Collect(id, particle);
                return; // one arrival per step; the others wait for the next
            }
        }
        ++entry;
    }
}

// The entries go first, so the `Forget` call made while a pickable is recycled finds nothing left
// to erase. The event comes last, when listeners already see the flight as over, and is raised
// even without a pool.
void Collect3DAnim::Collect(std::int32_t id, engine::SceneObject* particle) {
    particlesDict.erase(id);
    particlesData.erase(id);
    if (IParticlePool<Collect3DAnimParticle>* pool = GetPool()) {
        pool->ReturnParticle(*particle);
    }
    onItemCollected.Invoke();
}

std::unique_ptr<engine::Component> Collect3DAnim::Clone() const {
    auto clone = std::make_unique<Collect3DAnim>(*this);
    // With the copied maps kept, two animators would move the same objects and both return them.
    clone->particlesDict.clear();
    clone->particlesData.clear();
    clone->onItemCollected.Clear();
    return clone;
}

} // namespace game
