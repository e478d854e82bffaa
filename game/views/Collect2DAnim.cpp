/*
 * Flies rings of pooled icons out from a start point and then into a target, reporting a share of
 * a reward as each one lands. GenerateCircleParticles lays out the ring and files each icon in
 * particlesDict and its flight state in particlesData under the same instance id. The
 * PlayAnimation routine then moves the icons in fixed steps and passes them to Arrive. The two
 * maps must change together, since the routine takes an id missing from particlesDict to mean that
 * the icon has left the flight.
 */
#include "views/Collect2DAnim.h"

#include "views/UiPlane.h"

#include "engine/core/Errors.h"
#include "engine/core/PortableMath.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

#include <utility>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

namespace game {

namespace {

// An icon this close to the target point has arrived.
constexpr float ArrivalDistance = 0.01f;

// Maps a unit type to its alternative's position in Collect2DPayload, so the cases must follow the
// order of that variant: BigNumber, int, float.
std::size_t PayloadIndex(Collect2DUnitType type) {
    switch (type) {
    case Collect2DUnitType::BigNumber:
        return 0;
    case Collect2DUnitType::Int:
        return 1;
    case Collect2DUnitType::Float:
        return 2;
    }
    return 0;
}

// Shares of `total` over `n` icons: each but the last gets total / n and the last what remains
// (`LastOneTakesAll`, so the shares add up to the total) or total / n as well (`AlwaysAverage`).
template <typename T> std::vector<T> Split(const T& total, std::size_t n, Collect2DQuickUnitSplit split) {
    std::vector<T> shares;
    shares.reserve(n);
    // Integer division truncates: 10 over 3 icons gives 3, 3 and then 4 with LastOneTakesAll, but
    // 3, 3, 3 with AlwaysAverage, which drops 1. A total of 2 over 5 icons gives four zeros and a
    // final 2. n must be at least 1; AssignData returns early on an empty ring.
    const T share = total / static_cast<T>(n);
    T remainder = total;
    for (std::size_t i = 0; i + 1 < n; ++i) {
        shares.push_back(share);
        remainder = remainder - share;
    }
    shares.push_back(split == Collect2DQuickUnitSplit::LastOneTakesAll ? remainder : share);
    return shares;
}

// The same split as above, kept apart because a BigNumber is divided by a double here rather than
// by a value of its own type.
std::vector<BigNumber> SplitBig(const BigNumber& total, std::size_t n, Collect2DQuickUnitSplit split) {
    std::vector<BigNumber> shares;
    shares.reserve(n);
    const BigNumber share = total / static_cast<double>(n);
    BigNumber remainder = total.Clone();
    for (std::size_t i = 0; i + 1 < n; ++i) {
        shares.push_back(share);
        remainder = remainder - share;
    }
    shares.push_back(split == Collect2DQuickUnitSplit::LastOneTakesAll ? remainder : share);
    return shares;
}

} // namespace

void Collect2DAnim::Start() {
    if (!_Prewarming) {
        return;
    }
    // All icons are taken before any goes back; returning each one straight away could let the
    // pool hand out the same icon again instead of making a ring's worth.
    std::vector<engine::SceneObject*> icons;
    for (std::int32_t i = 0; i < _EjectionBulkNum; ++i) {
        icons.push_back(&GetOne());
    }
    for (engine::SceneObject* icon : icons) {
        ReturnOne(*icon);
    }
}

void Collect2DAnim::OnDisable() {
    // The routines end with the object. Their icons land when it is active again, so no share is
    // lost and nobody is called while the object (or the whole scene) is switching off.
    for (auto& [id, icon] : particlesDict) {
        // The share is copied out now, because the flight data is cleared right after the loop.
        stranded.push_back({icon, GetPayload(particlesData[id])});
    }
    particlesDict.clear();
    particlesData.clear();
}

void Collect2DAnim::OnEnable() {
    // The list is moved out first, so a listener that disables this object again adds to an empty
    // stranded list and not to the one being walked.
    std::vector<StrandedIcon> icons = std::move(stranded);
    stranded.clear();
    for (StrandedIcon& entry : icons) {
        // An icon destroyed in the meantime is skipped, but its share is still reported below.
        if (engine::SceneObject* icon = entry.icon.Get()) {
            ReturnOne(*icon);
        }
        onItemCollected.Invoke(entry.payload);
    }
}

void Collect2DAnim::Play() {
    // Without a payload the shares keep their defaults, yet listeners are still called for each
    // arrival; with the Int unit type they receive 0.
    StartRoutine(PlayAnimation(GenerateCircleParticles(std::nullopt)));
}

void Collect2DAnim::PlayRuntime(const Collect2DPayload& payload) {
    // Checked before any icon is taken. AssignData writes the field that matches the payload's
    // kind while GetPayload reads the one that matches _UnitType, so a mismatch would report
    // default values instead of the reward.
    if (payload.index() != PayloadIndex(_UnitType)) {
        throw engine::ArgumentError("The payload is not of the animator's unit type.", "payload");
    }
    StartRoutine(PlayAnimation(GenerateCircleParticles(payload)));
}

void Collect2DAnim::CollectItemsAt(const glm::vec2& position, std::int32_t num) {
    CollectItemsAt(std::nullopt, position, num);
}

void Collect2DAnim::CollectItemsAt(const std::optional<Collect2DPayload>& payload, const glm::vec2& position,
                                   std::int32_t num) {
    // The start must be set before playing, because the ring is laid out at once inside Play or
    // PlayRuntime and StartPoint is read there.
    SetStartpoint(position);
    // A new count stays in force for later plays; zero or a negative number keeps the current one.
    if (num > 0) {
        _EjectionBulkNum = num;
    }
    if (payload) {
        PlayRuntime(*payload);
    } else {
        Play();
    }
}

void Collect2DAnim::CollectItemsAt(const Collect2DPayload& payload, std::int32_t num) {
    if (num > 0) {
        _EjectionBulkNum = num;
    }
    PlayRuntime(payload);
}

bool Collect2DAnim::CollectItemsAtWorldPoint(const Collect2DPayload& payload, const glm::vec3& world,
                                             const engine::Camera& camera, std::int32_t num) {
    const auto* rect = GetSceneObject().GetComponent<engine::RectTransform>();
    if (rect == nullptr || rect->GetCanvas() == nullptr) {
        return false;
    }
    const std::optional<glm::vec2> point = UiPlane::WorldToCanvas(camera, *rect->GetCanvas(), world);
    // Returning here leaves the stored start point and the icon count as they were.
    if (!point) {
        return false;
    }
    CollectItemsAt(payload, *point, num);
    return true;
}

bool Collect2DAnim::CollectItemsAtScreenPoint(const Collect2DPayload& payload, const glm::vec2& screen,
                                              std::int32_t num) {
    const auto* rect = GetSceneObject().GetComponent<engine::RectTransform>();
    if (rect == nullptr || rect->GetCanvas() == nullptr) {
        return false;
    }
    CollectItemsAt(payload, rect->GetCanvas()->ScreenToCanvas(screen), num);
    return true;
}

Collect2DAnim& Collect2DAnim::SetStartpoint(const glm::vec2& position) {
    engine::Transform* start = _EjectionTransform.Get();
    if (_EjectionMotion == Collect2DMotionMode::Transform && start != nullptr) {
        if (auto* rect = start->GetSceneObject().GetComponent<engine::RectTransform>()) {
            UiPlane::PlaceAt(*rect, position);
        } else {
            start->SetPosition(glm::vec3(position, 0.0f));
        }
    } else {
        _EjectionPosition = position;
        // Tells StartPoint to use the stored point in place of the animator's own position. It is
        // false in Fixed mode, where StartPoint reads _EjectionPosition without asking.
        startpointSet = _EjectionMotion == Collect2DMotionMode::Transform;
    }
    return *this;
}

// Stores the point only. TargetPoint reads it in Fixed attraction, and the mode is not changed
// here.
Collect2DAnim& Collect2DAnim::SetEndpoint(const glm::vec2& position) {
    _EndpointPosition = position;
    return *this;
}

Collect2DAnim& Collect2DAnim::SetEndpoint(engine::Transform& transform) {
    // Used in Transform attraction only. The transform is kept by reference, so icons already
    // being attracted turn towards the new one at their next step.
    _EndpointTransform = &transform;
    return *this;
}

Collect2DAnim& Collect2DAnim::OnItemAdded(std::function<void(const Collect2DPayload&)> callback) {
    onItemCollected.Clear();
    onItemCollected.Add(std::move(callback));
    return *this;
}

void Collect2DAnim::Clear() {
    // Both maps are emptied before the icons go back, so IsPlaying is already false while they are
    // returned, and a running routine finds none of its ids on its next step.
    std::map<std::int32_t, engine::Ref<engine::SceneObject>> flying = std::move(particlesDict);
    particlesDict.clear();
    particlesData.clear();
    for (auto& [id, icon] : flying) {
        if (engine::SceneObject* object = icon.Get()) {
            ReturnOne(*object);
        }
    }
}

void Collect2DAnim::Preview() {
    engine::Scene& scene = engine::Host::Current().GetScene();
    for (auto& [id, icon] : particlesDict) {
        if (engine::SceneObject* object = icon.Get()) {
            scene.Destroy(*object);
        }
    }
    particlesDict.clear();
    particlesData.clear();
    // The returned ids are dropped, so no routine moves this ring. Its icons stay in
    // particlesDict, and IsPlaying is true until something such as Clear takes them out.
    GenerateCircleParticles(std::nullopt);
}

engine::SceneObject& Collect2DAnim::GetRawParticle() {
    engine::SceneObject& icon = GetOne();
    PlaceIcon(icon, PositionOf(GetTransform()));
    icon.GetTransform().SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    return icon;
}

Collect2DPayload Collect2DAnim::GetPayload(const ParticleLifetimeData& data) const {
    switch (_UnitType) {
    case Collect2DUnitType::BigNumber:
        return data.PayloadBN;
    case Collect2DUnitType::Int:
        return data.PayloadInt;
    case Collect2DUnitType::Float:
        return data.PayloadFloat;
    }
    return data.PayloadInt;
}

// Takes one icon per step of the circle, places it at the start point and records its flight
// state; returns the ids in order of angle. With 8 icons the step is 45 degrees and the angles run
// 0, 45, up to 315. A count of zero or less gives an empty ring, which also keeps the division
// below from dividing by zero.
std::vector<std::int32_t>
Collect2DAnim::GenerateCircleParticles(const std::optional<Collect2DPayload>& payload) {
    std::vector<std::int32_t> ring;
    if (_EjectionBulkNum <= 0) {
        return ring;
    }
    ring.reserve(static_cast<std::size_t>(_EjectionBulkNum));
    const float step = 360.0f / static_cast<float>(_EjectionBulkNum);
    const engine::Transform& own = GetTransform();
    for (std::int32_t i = 0; i < _EjectionBulkNum; ++i) {
        engine::SceneObject& icon = GetRawParticle();
        const glm::vec2 start = StartPoint();
        const float angle = static_cast<float>(i) * step;
        // Turns the animator's right axis about its forward axis, so the first icon heads along
        // right and the ring follows the animator's own rotation.
        const glm::vec3 v = engine::portable::AngleAxis(glm::radians(angle), own.Forward()) * own.Right();
        ParticleLifetimeData data;
        data.SpeedVector = EjectionVector(v);
        AddRandomOffset(data);
        data.Rotation = RandomRotation();
        PlaceIcon(icon, start);
        data.AngleOffset = angle;
        data.BirthPosition = start;
        const std::int32_t id = icon.InstanceId();
        particlesDict[id] = &icon;
        // Replaces the whole entry, so nothing from an earlier flight of the same icon is carried
        // over.
        particlesData[id] = data;
        ring.push_back(id);
    }
    // Shares are dealt only once the ring is complete, since their size depends on the number of
    // icons and they are written into the entries made above.
    if (payload) {
        AssignData(*payload, ring);
    }
    return ring;
}

// Only the field for the payload's own kind is written. Shares follow the ring's order, so a
// remainder goes to the icon with the largest angle.
void Collect2DAnim::AssignData(const Collect2DPayload& payload, const std::vector<std::int32_t>& ring) {
    if (ring.empty()) {
        return;
    }
    const std::size_t n = ring.size();
    if (const auto* value = std::get_if<std::int32_t>(&payload)) {
        const std::vector<std::int32_t> shares = Split(*value, n, _UnitSplit);
        for (std::size_t i = 0; i < n; ++i) {
            particlesData[ring[i]].PayloadInt = shares[i];
        }
    } else if (const auto* value = std::get_if<float>(&payload)) {
        const std::vector<float> shares = Split(*value, n, _UnitSplit);
        for (std::size_t i = 0; i < n; ++i) {
            particlesData[ring[i]].PayloadFloat = shares[i];
        }
    } else if (const auto* value = std::get_if<BigNumber>(&payload)) {
        const std::vector<BigNumber> shares = SplitBig(*value, n, _UnitSplit);
        for (std::size_t i = 0; i < n; ++i) {
            particlesData[ring[i]].PayloadBN = shares[i];
        }
    }
}

// Runs the flight in two phases, ejection and then attraction. The ring is taken by value because
// the routine goes on after the caller's vector is gone; a reference would dangle once it is
// suspended.
engine::Routine Collect2DAnim::PlayAnimation(std::vector<std::int32_t> ring) {
    if (ring.empty()) {
        co_await engine::WaitForFrame();
        co_return;
    }
    // Icons that `Clear` took back (or that were destroyed) leave the ring without arriving.
    auto flying = [this](std::int32_t id) -> engine::SceneObject* {
        auto found = particlesDict.find(id);
        return found == particlesDict.end() ? nullptr : found->second.Get();
    };
    // A separate list, because icons leave it as their ejection ends while ring must keep them for
    // the attraction.
    std::vector<std::int32_t> ejecting = ring;
    // Runs for the full ejection time even when the list is already empty, so the whole ring
    // starts its attraction together. A time of 1 with steps of 0.25 takes four steps.
    for (float t = 0.0f; t < _EjectionTime;) {
        const float dt = engine::Time::FixedDeltaTime();
        t += dt;
        for (auto it = ejecting.begin(); it != ejecting.end();) {
            engine::SceneObject* icon = flying(*it);
            if (icon == nullptr) {
                it = ejecting.erase(it);
                continue;
            }
            ParticleLifetimeData& data = particlesData[*it];
            const glm::vec2 position = Eject(data, IconPosition(*icon), dt);
            PlaceIcon(*icon, position);
            Turn(icon->GetTransform(), data, dt);
            // Whichever limit is reached first ends the ejection. With the default distance of 0,
            // an icon stops at the first step that leaves it away from its birth position.
            if (glm::distance(position, data.BirthPosition) > _EjectionDistance ||
                data.EjectionLT >= _EjectionTime) {
                data.IsAttraction = true;
                it = ejecting.erase(it);
            } else {
                ++it;
            }
        }
        co_await engine::WaitForFixedStep();
    }
    for (float t = 0.0f; t < _AttractionTime && !ring.empty();) {
        const float dt = engine::Time::FixedDeltaTime();
        t += dt;
        // On the last step the icons still under way arrive wherever they are, so none flies
        // longer than the attraction time, rounded up to a whole step. With a time of 0.5 and
        // steps of 0.25, that is the second step.
        const bool lastStep = t >= _AttractionTime;
        // Read anew at each step, so the icons follow a target that moves.
        const glm::vec2 target = TargetPoint();
        for (auto it = ring.begin(); it != ring.end();) {
            // Copied, because erasing from ring below invalidates the iterator while the id is
            // still needed.
            const std::int32_t id = *it;
            engine::SceneObject* icon = flying(id);
            if (icon == nullptr) {
                it = ring.erase(it);
                continue;
            }
            ParticleLifetimeData& data = particlesData[id];
            // Set again for icons that were still ejecting when the first loop ran out of time.
            data.IsAttraction = true;
            const glm::vec2 position = Attract(data, IconPosition(*icon), target, dt);
            PlaceIcon(*icon, position);
            Turn(icon->GetTransform(), data, dt);
            if (glm::distance(position, target) < ArrivalDistance || lastStep) {
                // The id leaves the ring before Arrive runs the listeners. A listener may call
                // Clear; the remaining icons are then looked up as null and dropped. Arrive also
                // erases the entry that data refers to, so data must not be used after it.
                it = ring.erase(it);
                Arrive(id, *icon);
            } else {
                ++it;
            }
        }
        co_await engine::WaitForFixedStep();
    }
    // A zero attraction time still delivers every share.
    for (std::int32_t id : ring) {
        if (engine::SceneObject* icon = flying(id)) {
            Arrive(id, *icon);
        }
    }
}

// Ends one icon's flight. The share is copied before its entry is erased, and the listeners are
// called last, when the icon is out of both maps and back with the pool. A listener called for the
// last icon therefore sees IsPlaying as false and can start a new play.
void Collect2DAnim::Arrive(std::int32_t id, engine::SceneObject& icon) {
    const Collect2DPayload payload = GetPayload(particlesData[id]);
    particlesDict.erase(id);
    particlesData.erase(id);
    ReturnOne(icon);
    onItemCollected.Invoke(payload);
}

glm::vec2 Collect2DAnim::StartPoint() const {
    if (_EjectionMotion == Collect2DMotionMode::Fixed) {
        return _EjectionPosition;
    }
    // In Transform mode the ejection transform comes first, then a point stored by SetStartpoint,
    // then the animator itself.
    if (const engine::Transform* start = _EjectionTransform.Get()) {
        return PositionOf(*start);
    }
    return startpointSet ? _EjectionPosition : PositionOf(GetTransform());
}

glm::vec2 Collect2DAnim::TargetPoint() const {
    if (_AttractionMotion == Collect2DMotionMode::Fixed) {
        return _EndpointPosition;
    }
    const engine::Transform* target = _EndpointTransform.Get();
    return PositionOf(target != nullptr ? *target : GetTransform());
}

// Gives canvas units for an object with a RectTransform, and otherwise the x and y of its
// position. PlaceIcon makes the same distinction, so that a point read from an icon can be written
// back in the same units; the two must be changed together.
glm::vec2 Collect2DAnim::PositionOf(const engine::Transform& transform) const {
    if (const auto* rect = transform.GetSceneObject().GetComponent<engine::RectTransform>()) {
        return UiPlane::CanvasPoint(*rect);
    }
    return glm::vec2(transform.Position());
}

glm::vec2 Collect2DAnim::IconPosition(engine::SceneObject& icon) const {
    return PositionOf(icon.GetTransform());
}

void Collect2DAnim::PlaceIcon(engine::SceneObject& icon, const glm::vec2& point) const {
    if (auto* rect = icon.GetComponent<engine::RectTransform>()) {
        UiPlane::PlaceAt(*rect, point);
    } else {
        // Without a RectTransform the depth is not kept: z becomes 0.
        icon.GetTransform().SetPosition(glm::vec3(point, 0.0f));
    }
}

// Copies everything and then empties the run-time state. The flying and stranded icons belong to
// the original; if the clone kept them, both animators would return the same icons and report the
// same shares. A stored start point and its flag are carried over.
std::unique_ptr<engine::Component> Collect2DAnim::Clone() const {
    auto clone = std::make_unique<Collect2DAnim>(*this);
    clone->particlesDict.clear();
    clone->particlesData.clear();
    clone->onItemCollected.Clear();
    clone->stranded.clear();
    return clone;
}

} // namespace game
