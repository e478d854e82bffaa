#pragma once

#include "kit/BigNumber.h"
#include "kit/CollectFlight.h"
#include "kit/ObjectPool.h"
#include "kit/PoolableObject.h"

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <variant>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace engine {
class Camera;
} // namespace engine

namespace game {

/// Where icons start or end: a stored point or a transform's position.
enum class Collect2DMotionMode : std::int32_t { Fixed = 0, Transform = 1 };
/// The kind of reward a play carries.
enum class Collect2DUnitType : std::int32_t { BigNumber = 0, Int = 1, Float = 2 };
/// How a reward is split over a ring's icons.
enum class Collect2DQuickUnitSplit : std::int32_t { AlwaysAverage = 0, LastOneTakesAll = 1 };

/// A reward, or one icon's share of it: of the kind `Collect2DUnitType` names.
using Collect2DPayload = std::variant<BigNumber, std::int32_t, float>;

/// The pooled icon; it keeps no state of its own.
class Collect2DAnimParticle : public engine::Cloneable<Collect2DAnimParticle>, public PoolableObject {
public:
    void OnObjectReset() override {}
    void OnObjectRecycle() override {}
};

/// Bursts a ring of icons out of a start point on the UI plane, lets them fly outwards, then pulls them
/// into an end point (a currency counter) and raises `onItemCollected` for each arriving icon with its
/// share of the reward. Positions are canvas units (origin bottom left); icons are children of the
/// animator, which should cover its canvas. Flights advance once per fixed step.
class Collect2DAnim : public engine::Cloneable<Collect2DAnim, ObjectPool<Collect2DAnimParticle>>,
                      public CollectFlight<glm::vec2> {
public:
    /// Flight state of one icon, with where it started and its share of the reward.
    struct ParticleLifetimeData : CollectFlight<glm::vec2>::ParticleLifetimeData {
        glm::vec2 BirthPosition{0.0f};
        std::int32_t PayloadInt = 0;
        float PayloadFloat = 0.0f;
        BigNumber PayloadBN;
    };

    Collect2DAnim() : CollectFlight(1.0f) {}

    /// Target point in `Fixed` attraction.
    glm::vec2 _EndpointPosition{0.0f};
    /// Target in `Transform` attraction; the animator's own transform when none.
    engine::Ref<engine::Transform> _EndpointTransform;
    /// Start in `Transform` ejection; the animator's own transform when none.
    engine::Ref<engine::Transform> _EjectionTransform;
    /// Start in `Fixed` ejection.
    glm::vec2 _EjectionPosition{0.0f};
    Collect2DUnitType _UnitType = Collect2DUnitType::Int;
    Collect2DQuickUnitSplit _UnitSplit = Collect2DQuickUnitSplit::LastOneTakesAll;
    Collect2DMotionMode _EjectionMotion = Collect2DMotionMode::Transform;
    /// Makes a ring's worth of icons in the pool at the first frame.
    bool _Prewarming = false;
    /// An icon stops its ejection once it is farther than this from its start.
    float _EjectionDistance = 0.0f;
    Collect2DMotionMode _AttractionMotion = Collect2DMotionMode::Transform;

    /// Whether any icon is flying.
    bool IsPlaying() const { return !particlesDict.empty(); }

    /// A ring without payload, flown.
    void Play();
    /// A ring carrying `payload` split over its icons, flown. Throws `ArgumentError` when the payload's
    /// kind is not `_UnitType`.
    void PlayRuntime(const Collect2DPayload& payload);
    /// `CollectItemsAt(no payload, position, num)`.
    void CollectItemsAt(const glm::vec2& position, std::int32_t num);
    /// Starts at `position`; `num` > 0 replaces `_EjectionBulkNum`; then plays (with the payload, if any).
    void CollectItemsAt(const std::optional<Collect2DPayload>& payload, const glm::vec2& position,
                        std::int32_t num);
    /// `num` > 0 replaces `_EjectionBulkNum`; then `PlayRuntime(payload)` from the current start.
    void CollectItemsAt(const Collect2DPayload& payload, std::int32_t num);
    /// Starts where the world point `world` shows through `camera` (a coin picked up in the arena);
    /// false, and nothing plays, when the point is behind the camera or the animator is not laid out on
    /// a canvas yet.
    bool CollectItemsAtWorldPoint(const Collect2DPayload& payload, const glm::vec3& world,
                                  const engine::Camera& camera, std::int32_t num);
    /// Starts at a screen point (pixels, origin bottom left); false when not on a canvas yet.
    bool CollectItemsAtScreenPoint(const Collect2DPayload& payload, const glm::vec2& screen,
                                   std::int32_t num);

    /// `Transform` ejection with an ejection transform: moves it to `position`. Otherwise stores
    /// `position` as `_EjectionPosition`, where rings start until an ejection transform is set (in
    /// `Transform` mode the point stands in for the animator, since moving it would carry its flying
    /// icons along); the mode stays as it is.
    Collect2DAnim& SetStartpoint(const glm::vec2& position);
    Collect2DAnim& SetEndpoint(const glm::vec2& position);
    Collect2DAnim& SetEndpoint(engine::Transform& transform);
    /// Makes `callback` the only listener of the arrival event.
    Collect2DAnim& OnItemAdded(std::function<void(const Collect2DPayload&)> callback);
    /// Hands every flying icon back to the pool and forgets it; its share is not reported.
    void Clear();
    /// Destroys every flying icon at once and lays out a fresh ring without flying it.
    void Preview();
    /// An icon from the pool at the animator's position with no rotation.
    engine::SceneObject& GetRawParticle();
    /// The payload of `data` by `_UnitType`.
    Collect2DPayload GetPayload(const ParticleLifetimeData& data) const;

    /// Flight states by instance id.
    const std::map<std::int32_t, ParticleLifetimeData>& ParticlesData() const { return particlesData; }

    void Start() override;
    /// Flights stop with the object; the icons still flying are kept aside.
    void OnDisable() override;
    /// The icons kept aside by `OnDisable` arrive at once, so no share is lost.
    void OnEnable() override;
    /// A clone carries the settings only: no flights, no listeners.
    std::unique_ptr<engine::Component> Clone() const override;
    auto Refs() { return std::tie(_EndpointTransform, _EjectionTransform); }

private:
    std::vector<std::int32_t> GenerateCircleParticles(const std::optional<Collect2DPayload>& payload);
    void AssignData(const Collect2DPayload& payload, const std::vector<std::int32_t>& ring);
    engine::Routine PlayAnimation(std::vector<std::int32_t> ring);
    glm::vec2 StartPoint() const;
    glm::vec2 TargetPoint() const;
    glm::vec2 PositionOf(const engine::Transform& transform) const;
    glm::vec2 IconPosition(engine::SceneObject& icon) const;
    void PlaceIcon(engine::SceneObject& icon, const glm::vec2& point) const;
    void Arrive(std::int32_t id, engine::SceneObject& icon);

    std::map<std::int32_t, engine::Ref<engine::SceneObject>> particlesDict;
    std::map<std::int32_t, ParticleLifetimeData> particlesData;
    /// A start point was set while `Transform` ejection had no transform to move.
    bool startpointSet = false;
    engine::Event<const Collect2DPayload&> onItemCollected;
    struct StrandedIcon {
        engine::Ref<engine::SceneObject> icon;
        Collect2DPayload payload;
    };
    std::vector<StrandedIcon> stranded;
};

} // namespace game
