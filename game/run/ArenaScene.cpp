/*
 * Builds the playable arena in code: templates for the hero, bullets, coin and balloons, then a
 * scene wired from them. BuildArenaScene first copies its tunables into one shared static, because
 * the template builders receive only a root object and read their numbers from there when they
 * run. Geometry, pools, balloon manager, hero and camera follow in that order, with later steps
 * using objects made by earlier ones. KeepCrowd and AddStartUp work on a scene that has already
 * been set up this way.
 */
#include "run/ArenaScene.h"

#include "kit/Timer.h"
#include "run/GameFlow.h"
#include "run/GameManager.h"
#include "views/ViewPrefabs.h"

#include "balloons/BalloonManager.h"
#include "balloons/MissionController.h"
#include "balloons/OCBalloon.h"
#include "hero/AirFlowFX.h"
#include "hero/CameraControl.h"
#include "hero/OCBullet.h"
#include "hero/Player.h"
#include "hero/PlayerAnimTrigger.h"
#include "hero/PlayerEmitter.h"
#include "hero/SimpleCharacterController.h"
#include "pickups/Coin.h"
#include "pickups/Collect3DAnim.h"
#include "pickups/OCPickables.h"
#include "views/FeedbackPrefabs.h"
#include "views/UILayer.h"
#include "views/UIManager.h"

#include "engine/anim/Animator.h"
#include "engine/assets/Prefabs.h"
#include "engine/core/Errors.h"
#include "engine/core/Host.h"
#include "engine/core/MathUtil.h"
#include "engine/core/PortableMath.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"

#include <array>
#include <cmath>

#include <glm/trigonometric.hpp>

namespace arena {

namespace {

using engine::LayerBit;

// A picked coin hops away from the hero this fast for this long before it is pulled in.
constexpr float PickUpHopSpeed = 1.5f;
// The hop covers 1.5 * 0.25 = 0.375 units at most; BuildPools takes the same product off the coin
// drop area, so changing either constant moves both.
constexpr float PickUpHopTime = 0.25f;

/// The tunables the builders read: those of the scene being built.
ArenaTunables& CurrentTunables() {
    // One copy serves the whole process: building another scene overwrites it, and a builder run
    // afterwards sees the newer numbers.
    static ArenaTunables tunables;
    return tunables;
}

/// How far from the centre on x and z a balloon's centre may go: the walls' inner faces less its body.
float BalloonAreaHalfSize(const ArenaTunables& t) {
    // With the default tunables this is 10 - 0.5 - 0.55 = 8.95. Both the balloons and the manager
    // that gives birth to them take their limit from here, so the two areas agree.
    return t.halfSize - t.wallThickness - t.balloonBodyRadius;
}

struct BalloonLook {
    const char* kind;
    const char* model;
    glm::vec4 tint;
};

// The index is the unit type, and the same order is repeated by hand in RegisterArenaPrefabs and
// BuildPools, so reordering means changing all three. A seventh entry does not compile until
// BalloonKinds is raised, while a missing entry would leave null names behind.
constexpr std::array<BalloonLook, ArenaPrefabs::BalloonKinds> BalloonLooks{{
    {"RoundBalloon", "Models/BalloonRound.glb", {0.95f, 0.26f, 0.30f, 1.0f}},
    {"DogBalloon", "Models/BalloonDog.glb", {0.25f, 0.62f, 0.98f, 1.0f}},
    {"UnicornBalloon", "Models/BalloonUnicorn.glb", {0.93f, 0.60f, 0.95f, 1.0f}},
    {"SquidBalloon", "Models/BalloonSquid.glb", {0.62f, 0.38f, 0.95f, 1.0f}},
    {"PoppyBalloon", "Models/BalloonPoppy.glb", {1.00f, 0.78f, 0.18f, 1.0f}},
    {"CrabBalloon", "Models/BalloonCrab.glb", {1.00f, 0.48f, 0.20f, 1.0f}},
}};

// Creates an object under the parent at a local offset. The layer is copied once, at creation,
// which is why the builders set the root's layer before they add any children.
engine::SceneObject& Child(engine::SceneObject& parent, const char* name,
                           const glm::vec3& localPosition = {}) {
    engine::SceneObject& child = parent.GetScene().CreateObject(name, &parent.GetTransform());
    child.GetTransform().SetLocalPosition(localPosition);
    child.SetLayer(parent.Layer());
    return child;
}

/// A mesh renderer; the models carry their colours and materials, so the tint stays white and the
/// material empty unless a shape needs one.
engine::MeshRenderer& Mesh(engine::SceneObject& object, const std::string& model,
                           const glm::vec4& tint = glm::vec4(1.0f), const std::string& material = "") {
    auto& mesh = object.AddComponent<engine::MeshRenderer>();
    mesh.SetModel(model);
    mesh.SetTint(tint);
    mesh.SetMaterial(material);
    return mesh;
}

// Sets up a one-shot puff that waits to be started, shrinks from 0.25 to 0.05 and fades to zero
// alpha while keeping its colour. BuildHero reuses it with a count of 0 and then turns it into a
// steady stream.
engine::ParticleSystem& Burst(engine::SceneObject& object, int count, float lifetime, float speed,
                              const glm::vec4& colour) {
    auto& particles = object.AddComponent<engine::ParticleSystem>();
    particles.SetPlayOnAwake(false);
    particles.SetLoop(false);
    particles.SetBurstCount(count);
    particles.SetStartLifetime(lifetime);
    particles.SetStartSpeed(speed);
    particles.SetSize(0.25f, 0.05f);
    particles.SetColorOverLife(colour, glm::vec4(colour.r, colour.g, colour.b, 0.0f));
    particles.SetSpreadAngle(180.0f);
    return particles;
}

// Assembles one balloon template, with Kind giving the behaviour class and unitType the look. The
// index into BalloonLooks is unchecked here, so it must lie in 0 to 5, as the six registrations
// guarantee.
template <typename Kind> void BuildBalloon(engine::SceneObject& root, int unitType) {
    const ArenaTunables& t = CurrentTunables();
    const BalloonLook& look = BalloonLooks[static_cast<std::size_t>(unitType)];
    root.SetLayer(ArenaLayers::Balloon);
    auto& body = root.AddComponent<engine::SphereCollider>();
    body.SetRadius(t.balloonBodyRadius);
    // Lifting the sphere keeps the root's origin at floor level: by default it spans 0.7 - 0.55 =
    // 0.15 to 0.7 + 0.55 = 1.25 above the root.
    body.SetCenter({0.0f, t.balloonBodyHeight, 0.0f});
    auto& animator = root.AddComponent<engine::Animator>();
    animator.AddState("Walk", 0.8f, true);
    animator.AddState("Attack", 0.5f, false);

    // The model hangs under Rot so that it can turn without turning the root. RotCursor is a
    // sibling of Rot, not a child, so it holds its own rotation independently.
    engine::SceneObject& rot = Child(root, "Rot");
    engine::SceneObject& visual = Child(rot, "Body");
    Mesh(visual, look.model);
    engine::SceneObject& cursor = Child(root, "RotCursor");
    engine::SceneObject& pop = Child(root, "Pop", {0.0f, t.balloonBodyHeight, 0.0f});
    Burst(pop, 24, 0.6f, 3.0f, look.tint);
    engine::SceneObject& blast = Child(root, "Blast", {0.0f, t.balloonBodyHeight, 0.0f});
    Mesh(blast, "#Sphere", glm::vec4(1.0f, 1.0f, 1.0f, 0.5f), "Transparent").SetCastShadows(false);
    // Zero scale hides the blast sphere until something scales it up.
    blast.GetTransform().SetLocalScale(glm::vec3(0.0f));

    auto& balloon = root.AddComponent<Kind>();
    balloon._Visuals = {&visual.GetTransform()};
    balloon._BlastEffects = {&pop.GetTransform(), &blast.GetTransform()};
    balloon._Animator = &animator;
    balloon._RotTransform = &rot.GetTransform();
    balloon._RotCursor = &cursor.GetTransform();
    balloon._DropInnerRadius = t.dropInnerRadius;
    balloon._DropRadius = t.dropRadius;
    balloon._AreaHalfSize = BalloonAreaHalfSize(t);
    balloon._ActorData.UnitType = unitType;
    balloon._AIProperties = t.balloonAI;
}

/// What a bullet template is made of: a trigger hit box, a trail and a visible part.
template <typename Bullet>
Bullet& BuildBullet(engine::SceneObject& root, const glm::vec3& hitBox, float trailTime, float trailWidth,
                    const glm::vec4& trailColour, const char* part, const std::string& model) {
    root.SetLayer(ArenaLayers::Bullet);
    auto& box = root.AddComponent<engine::BoxCollider>();
    box.SetSize(hitBox);
    // As a trigger the box reports overlaps instead of pushing what it touches; the collision mask
    // below names the balloon layer alone.
    box.SetIsTrigger(true);
    auto& trail = root.AddComponent<engine::TrailRenderer>();
    trail.SetTime(trailTime);
    trail.SetWidth(trailWidth, 0.0f);
    trail.SetColor(trailColour, glm::vec4(glm::vec3(trailColour), 0.0f));
    engine::SceneObject& visual = Child(root, part);
    Mesh(visual, model);
    auto& bullet = root.AddComponent<Bullet>();
    bullet._Collider = &box;
    bullet._CollisionMask = LayerBit(ArenaLayers::Balloon);
    bullet._Visuals = &visual.GetTransform();
    bullet._TrailEffect = &trail;
    return bullet;
}

void BuildDagger(engine::SceneObject& root) {
    const ArenaTunables& t = CurrentTunables();
    auto& dagger = BuildBullet<game::Dagger>(root, t.daggerHitBox, 0.15f, 0.12f, {1.0f, 1.0f, 1.0f, 0.8f},
                                             "Blade", "Models/Dagger.glb");
    dagger._Speed = t.daggerSpeed;
    dagger._DeathPeriod = t.daggerDeathPeriod;
    dagger._MaxAlivePeriod = t.daggerMaxAlivePeriod;
}

void BuildShuriken(engine::SceneObject& root) {
    const ArenaTunables& t = CurrentTunables();
    auto& shuriken = BuildBullet<game::Shuriken>(root, t.shurikenHitBox, 0.2f, 0.2f, {0.8f, 0.9f, 1.0f, 0.6f},
                                                 "Star", "Models/Shuriken.glb");
    // For the shuriken _Speed is filled from the spin tunable, whereas the dagger's takes a flight
    // speed, so the two fields do not share a unit.
    shuriken._Speed = t.shurikenSpin;
}

void BuildCoin(engine::SceneObject& root) {
    const ArenaTunables& t = CurrentTunables();
    root.SetLayer(ArenaLayers::Pickable);
    root.AddComponent<engine::BoxCollider>().SetSize(t.coinSize);
    auto& trail = root.AddComponent<engine::TrailRenderer>();
    trail.SetTime(0.25f);
    trail.SetWidth(0.15f, 0.0f);
    trail.SetColor({1.0f, 0.85f, 0.2f, 0.9f}, {1.0f, 0.85f, 0.2f, 0.0f});
    // The trail starts switched off, so a coin lying still or being placed draws no streak.
    trail.SetEmitting(false);
    engine::SceneObject& visual = Child(root, "Coin");
    Mesh(visual, "Models/Coin.glb");
    auto& coin = root.AddComponent<game::Coin>();
    coin._PickableId = 101;
    coin._Lifetime = t.coinLifetime;
    coin._TrailEffect = &trail;
    coin._StaticVisuals = {&visual.GetTransform()};
}

void BuildHero(engine::SceneObject& root) {
    const ArenaTunables& t = CurrentTunables();
    root.SetLayer(ArenaLayers::Hero);
    auto& capsule = root.AddComponent<engine::CapsuleCollider>();
    capsule.SetRadius(t.capsuleRadius);
    capsule.SetHeight(t.capsuleHeight);
    // The capsule is centred at half its height, 0.5 for the default 1.0, which puts the root's
    // origin at the hero's feet.
    capsule.SetCenter({0.0f, t.capsuleHeight * 0.5f, 0.0f});

    engine::SceneObject& model = Child(root, "Model");
    engine::MeshRenderer& body = Mesh(model, "Models/Hero.glb");
    auto& animator = root.AddComponent<engine::Animator>();
    animator.AddState("Idle", 1.0f, true);
    animator.AddState("Run", 0.6f, true);
    // The cast event sits inside the clip, by default 0.25 s into 0.6 s. Keep attackCastTime below
    // attackLength when tuning, or the event falls beyond the clip's end.
    animator.AddState("Attack", t.attackLength, true).AddEvent(t.attackCastTime, "OnSpellCast");
    animator.AddState("Die", 1.0f, false);

    auto& controller = root.AddComponent<game::SimpleCharacterController>();
    controller._ControlType = game::ControlType::Transform;
    // The controller turns the Model child rather than the root, so the aim dot, dust, spinner
    // anchor and air flow, which are siblings of the model, do not turn with it.
    controller._RotTransform = &model.GetTransform();
    controller._ObstacleLayers = LayerBit(ArenaLayers::Obstacle);
    controller._GroundLayers = LayerBit(ArenaLayers::Ground);
    controller._HasAnimator = true;
    controller._Animator = &animator;
    controller._RotationSpeed = t.heroRotationSpeed;

    engine::SceneObject& dot = Child(root, "AimDot", {0.0f, 1.0f, 0.0f});
    Mesh(dot, "Models/AimDot.glb").SetCastShadows(false);
    dot.SetActive(false);
    engine::SceneObject& dust = Child(root, "FootstepDust");
    // A burst count of 0 leaves only the continuous rate set below: 12 particles a second living
    // 0.5 s each keep about 6 alive at once.
    auto& dustParticles = Burst(dust, 0, 0.5f, 0.6f, {0.85f, 0.8f, 0.7f, 0.6f});
    dustParticles.SetLoop(true);
    dustParticles.SetRateOverTime(12.0f);
    engine::SceneObject& anchor = Child(root, "SpinnerAnchor", {0.0f, t.capsuleHeight * 0.5f, 0.0f});
    engine::SceneObject& burst = Child(root, "AirFlow", {0.0f, t.capsuleHeight * 0.5f, 0.0f});
    auto& burstAnimator = burst.AddComponent<engine::Animator>();
    burstAnimator.AddState("Still", 1.0f, true);
    burstAnimator.AddState("Burst", 0.4f, false);
    // The speed is the radius divided by the lifetime, so the particles reach the edge of the air
    // flow just as they expire: by default 4.5 / 0.45 = 10 units a second for 0.45 s. Change the
    // lifetime in both arguments together.
    auto& burstParticles = Burst(burst, 48, 0.45f, t.airFlowRadius / 0.45f, {0.75f, 0.95f, 1.0f, 0.7f});
    burstParticles.SetSpreadAngle(90.0f);
    auto& fx = burst.AddComponent<game::AirFlowFX>();
    fx._Animators = {&burstAnimator};
    fx._ParticleSystems = {&burstParticles};

    // Picked coins are thrown off briefly, then pulled in faster than the hero runs.
    auto& collect = root.AddComponent<game::Collect3DAnim>();
    collect._EjectionMode = game::Collect3DEjectionMode::PickUp;
    collect._AttractionMode = game::Collect3DAttractionMode::Transform;
    collect._EjectionSpeed = PickUpHopSpeed;
    collect._EjectionTime = PickUpHopTime;
    collect._AttractionSpeed = 14.0f;
    collect._AttractionTime = 0.4f;

    auto& player = root.AddComponent<game::Player>();
    player._SpotingDot = &dot;
    player._FootStepParticle = &dustParticles;
    player._PickableLayer = LayerBit(ArenaLayers::Pickable);
    player._Body = &body;
    auto& emitter = root.AddComponent<game::PlayerEmitter>();
    emitter._SpinnerAnchor = &anchor.GetTransform();
    emitter._SpinnerRadius = t.spinnerRadius;
    emitter._AirFlowFX = &fx;
    emitter._AirFlowLayer = LayerBit(ArenaLayers::Balloon);
    emitter._AirFlowRadius = t.airFlowRadius;
    emitter._AimLayer = LayerBit(ArenaLayers::Balloon);
    emitter._AimRadius = t.aimRadius;
    player._PlayerEmitter = &emitter;
    auto& trigger = root.AddComponent<game::PlayerAnimTrigger>();
    trigger._Player = &player;
    trigger._Emitter = &emitter;
}

// Turns a null result from the prefab store into an exception that names the path, so callers can
// use the returned reference without checking it.
engine::SceneObject& Template(engine::Scene& scene, const std::string& path) {
    engine::SceneObject* found = engine::Prefabs::Load(scene, path);
    if (found == nullptr) {
        throw engine::NullReferenceError("Prefab " + path + " does not exist");
    }
    return *found;
}

// Creates a child object of the holder carrying the given pool type. The pool keeps the address of
// the original and not a copy, so the template has to outlive the pool.
template <typename Pool>
Pool& AddPool(engine::SceneObject& holder, const char* name, engine::SceneObject& original) {
    engine::SceneObject& object = holder.GetScene().CreateObject(name, &holder.GetTransform());
    auto& pool = object.AddComponent<Pool>();
    pool._Template = &original;
    // Pooled objects live at the scene root: their world position is their local one, read for free.
    pool._DefaultParent = game::PoolObjectDefaultParent::World;
    return pool;
}

// The size is carried by the object's scale and the collider keeps its default dimensions, so
// setting a size on the collider as well would apply it twice. The position given is the box's
// centre, not its base.
void BuildBox(engine::Scene& scene, const char* name, int layer, const glm::vec3& centre,
              const glm::vec3& size) {
    engine::SceneObject& object = scene.CreateObject(name);
    object.SetLayer(layer);
    object.GetTransform().SetPosition(centre);
    object.GetTransform().SetLocalScale(size);
    object.AddComponent<engine::BoxCollider>();
}

void BuildGeometry(engine::Scene& scene, const ArenaTunables& t) {
    const float side = t.halfSize * 2.0f;
    // The floor's top face is the plane y = 0.
    engine::SceneObject& ground = scene.CreateObject("Ground");
    ground.SetLayer(ArenaLayers::Ground);
    ground.GetTransform().SetLocalScale({side, 1.0f, side});
    // One unit thick and centred at -0.5, the slab reaches from y = -1 to y = 0.
    ground.GetTransform().SetPosition({0.0f, -0.5f, 0.0f});
    ground.AddComponent<engine::BoxCollider>();
    engine::SceneObject& floorModel = scene.CreateObject("ArenaModel");
    Mesh(floorModel, "Models/Arena.glb").SetCastShadows(false);

    // The walls stand on the floor's border and the obstacles where the arena model draws them: the
    // colliders only, the model is the look.
    const float h = t.wallHeight;
    const float w = t.wallThickness;
    // Wall centres lie half a thickness inside the border: by default 10 - 0.25 = 9.75, which puts
    // the outer faces at 10 and the inner ones at 9.5, the line BalloonAreaHalfSize starts from.
    // All four walls run the full side length and overlap at the corners, leaving no gap there.
    const float reach = t.halfSize - w * 0.5f;
    BuildBox(scene, "WallNorth", ArenaLayers::Obstacle, {0.0f, h * 0.5f, reach}, {side, h, w});
    BuildBox(scene, "WallSouth", ArenaLayers::Obstacle, {0.0f, h * 0.5f, -reach}, {side, h, w});
    BuildBox(scene, "WallEast", ArenaLayers::Obstacle, {reach, h * 0.5f, 0.0f}, {w, h, side});
    BuildBox(scene, "WallWest", ArenaLayers::Obstacle, {-reach, h * 0.5f, 0.0f}, {w, h, side});
    int index = 0;
    for (const ArenaTunables::Obstacle& obstacle : t.obstacles) {
        // A tunable obstacle's position is the middle of its base, so half its height is added to
        // get the box centre: a height of 1 at y = 0 gives a centre at 0.5.
        const glm::vec3 centre = obstacle.position + glm::vec3(0.0f, obstacle.size.y * 0.5f, 0.0f);
        const std::string name = "Obstacle" + std::to_string(index++);
        BuildBox(scene, name.c_str(), ArenaLayers::Obstacle, centre, obstacle.size);
    }
}

game::CameraControl& BuildCameraAndLight(engine::Scene& scene, const ArenaTunables& t,
                                         engine::Transform& hero) {
    engine::SceneObject& rig = scene.CreateObject("MainCamera");
    rig.SetTag("MainCamera");
    // Distance behind the hero at which a camera of this height and pitch looks straight at it: 20
    // / tan(60 degrees) is about 11.55. The pitch is in degrees and must be above 0, since a
    // tangent of 0 would make the distance infinite.
    const float back = t.cameraHeight / engine::portable::Tan(glm::radians(t.cameraPitch));
    rig.GetTransform().SetPosition(hero.Position() + glm::vec3(0.0f, t.cameraHeight, -back));
    rig.GetTransform().SetRotation(engine::EulerToQuat({t.cameraPitch, 0.0f, 0.0f}));
    auto& camera = rig.AddComponent<engine::Camera>();
    camera.SetFieldOfView(t.cameraFieldOfView);
    auto& control = scene.CreateObject("CameraControl").AddComponent<game::CameraControl>();
    control._TargetAnchor = &hero;
    control.SetCamera(&camera, nullptr);
    control.SetIsFollowing(true);
    // The bounds are the floor's x and z extents, -10 to 10 by default. The target, bounds and
    // hero area are all set before HeldGroundPos is asked for the starting position below.
    control._ViewBoundsMin = glm::vec2(-t.halfSize);
    control._ViewBoundsMax = glm::vec2(t.halfSize);
    control._HeroArea = t.cameraHeroArea;
    // Held from the first frame on, before the first wave is born out of its sight.
    rig.GetTransform().SetPosition(control.HeldGroundPos(hero.Position()) + control._GroundCamOffset);

    engine::SceneObject& sun = scene.CreateObject("Sun");
    sun.GetTransform().SetRotation(engine::EulerToQuat({50.0f, -30.0f, 0.0f}));
    auto& light = sun.AddComponent<engine::Light>();
    light.SetColor({1.0f, 0.97f, 0.9f});
    light.SetIntensity(1.1f);
    light.SetAmbientColor({0.45f, 0.5f, 0.6f});
    return control;
}

// Puts the balloon, bullet and pickable registries on one object, with a child object for each
// pool. It has to run before the hero is wired, because that step reaches this object through
// OCPickables.
void BuildPools(engine::Scene& scene, const ArenaTunables& t) {
    engine::SceneObject& pools = scene.CreateObject("Pools");
    auto& balloons = pools.AddComponent<game::OCBalloon>();
    // Pool type, field and template index must name the same kind, and nothing here checks that
    // they do; the numbers 0 to 5 follow the order of BalloonLooks.
    balloons._OPRoundBalloon =
        &AddPool<game::OPRoundBalloon>(pools, "RoundBalloons", Template(scene, ArenaPrefabs::Balloon(0)));
    balloons._OPDogBalloon =
        &AddPool<game::OPDogBalloon>(pools, "DogBalloons", Template(scene, ArenaPrefabs::Balloon(1)));
    balloons._OPUnicornBalloon =
        &AddPool<game::OPUnicornBalloon>(pools, "UnicornBalloons", Template(scene, ArenaPrefabs::Balloon(2)));
    balloons._OPSquidBalloon =
        &AddPool<game::OPSquidBalloon>(pools, "SquidBalloons", Template(scene, ArenaPrefabs::Balloon(3)));
    balloons._OPPoppyBalloon =
        &AddPool<game::OPPoppyBalloon>(pools, "PoppyBalloons", Template(scene, ArenaPrefabs::Balloon(4)));
    balloons._OPCrabBalloon =
        &AddPool<game::OPCrabBalloon>(pools, "CrabBalloons", Template(scene, ArenaPrefabs::Balloon(5)));
    auto& bullets = pools.AddComponent<game::OCBullet>();
    bullets._OPDagger = &AddPool<game::OPDagger>(pools, "Daggers", Template(scene, ArenaPrefabs::Dagger));
    bullets._OPShuriken =
        &AddPool<game::OPShuriken>(pools, "Shurikens", Template(scene, ArenaPrefabs::Shuriken));
    auto& pickables = pools.AddComponent<game::OCPickables>();
    // With the default numbers the drop limit set below comes to 10 - 0.5 - 0.25 - 0.375 = 8.875
    // on each axis.
    pickables._OPCoin = &AddPool<game::OPCoin>(pools, "Coins", Template(scene, ArenaPrefabs::Coin));
    // Clear of the walls by half a coin, and by the hop a picked coin makes away from the hero.
    pickables._DropHalfSize =
        t.halfSize - t.wallThickness - t.coinSize.x * 0.5f - PickUpHopSpeed * PickUpHopTime;
}

} // namespace

// Unlike the builder's lookup, this one is checked: a unit type above 5 throws std::out_of_range,
// and so does a negative one, since the cast turns it into a huge index.
std::string ArenaPrefabs::Balloon(int unitType) {
    return "Prefabs/Balloons/" + std::string(BalloonLooks.at(static_cast<std::size_t>(unitType)).kind);
}

std::string ArenaPrefabs::BalloonModel(int unitType) {
    return BalloonLooks.at(static_cast<std::size_t>(unitType)).model;
}

void RegisterArenaPrefabs() {
    // The hero's path stands for the whole set, so register new templates below this check.
    // Builders read the tunables when they run, so a later scene with other numbers needs no new
    // registration.
    if (engine::Prefabs::IsRegistered(ArenaPrefabs::Hero)) {
        return;
    }
    engine::Prefabs::Register(ArenaPrefabs::Hero, BuildHero);
    game::RegisterViewPrefabs();
    game::FeedbackPrefabs::Register();
    engine::Prefabs::Register(ArenaPrefabs::Dagger, BuildDagger);
    engine::Prefabs::Register(ArenaPrefabs::Shuriken, BuildShuriken);
    engine::Prefabs::Register(ArenaPrefabs::Coin, BuildCoin);
    // A builder takes only the root object, so each lambda fixes the pairing of a balloon class
    // with its unit type.
    engine::Prefabs::Register(ArenaPrefabs::Balloon(0),
                              [](engine::SceneObject& root) { BuildBalloon<game::RoundBalloon>(root, 0); });
    engine::Prefabs::Register(ArenaPrefabs::Balloon(1),
                              [](engine::SceneObject& root) { BuildBalloon<game::DogBalloon>(root, 1); });
    engine::Prefabs::Register(ArenaPrefabs::Balloon(2),
                              [](engine::SceneObject& root) { BuildBalloon<game::UnicornBalloon>(root, 2); });
    engine::Prefabs::Register(ArenaPrefabs::Balloon(3),
                              [](engine::SceneObject& root) { BuildBalloon<game::SquidBalloon>(root, 3); });
    engine::Prefabs::Register(ArenaPrefabs::Balloon(4),
                              [](engine::SceneObject& root) { BuildBalloon<game::PoppyBalloon>(root, 4); });
    engine::Prefabs::Register(ArenaPrefabs::Balloon(5),
                              [](engine::SceneObject& root) { BuildBalloon<game::CrabBalloon>(root, 5); });
}

game::Player& BuildArenaScene(engine::Host& host) {
    // The tunables are loaded before the other overload is entered, so a missing or malformed file
    // throws while the scene is still untouched.
    return BuildArenaScene(host, ArenaTunables::Load());
}

game::Player& BuildArenaScene(engine::Host& host, const ArenaTunables& tunables) {
    // Must come before anything asks for a template, or the builders would use the numbers of the
    // previous scene. It is a copy, so the caller's object need not live on.
    CurrentTunables() = tunables;
    RegisterArenaPrefabs();
    engine::Scene& scene = host.GetScene();
    BuildGeometry(scene, tunables);
    BuildPools(scene, tunables);

    auto& manager = scene.CreateObject("BalloonManager").AddComponent<game::BalloonManager>();
    manager._BirthInnerRadius = tunables.spawnInnerRadius;
    manager._BirthRadius = tunables.spawnOuterRadius;
    manager._MaxNum = tunables.maxBalloons;
    manager._AIProperties = tunables.balloonAI;
    // The birth radius alone would not keep balloons inside the walls: its default of 12.7 exceeds
    // even the half diagonal of this square, 8.95 * 1.414 or about 12.66.
    manager._BirthHalfSize = BalloonAreaHalfSize(tunables);
    manager._BirthBlockers = LayerBit(ArenaLayers::Obstacle);
    manager._BirthBodyRadius = tunables.balloonBodyRadius;
    manager._BirthBodyHeight = tunables.balloonBodyHeight;

    engine::SceneObject& hero = scene.Instantiate(Template(scene, ArenaPrefabs::Hero), tunables.heroStart,
                                                  glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    hero.SetName("Hero");
    // Relies on BuildPools having added OCPickables and on BuildHero having added Collect3DAnim;
    // the component pointer is used unchecked.
    hero.GetComponent<game::Collect3DAnim>()->_ParticlePool = &game::OCPickables::Instance().GetSceneObject();
    // The window manager comes up with the hero, before the camera, as the scene has always been ordered.
    game::UIManager::Instance();
    // Takes the placed hero's transform, not the template's, so the camera follows the one in
    // play.
    game::CameraControl& camera = BuildCameraAndLight(scene, tunables, hero.GetTransform());
    // The default UI layer is the arena: UI placed over the world reads the arena's camera there.
    game::UIManager::Instance()._CameraRefs[game::UILayer::DEFAULT] = camera._TargetCamera;
    // Balloons are born where the player does not see them appear.
    manager._SightCamera = camera._TargetCamera;
    scene.CreateObject("MissionController").AddComponent<game::MissionController>();
    game::Player& player = *hero.GetComponent<game::Player>();
    manager.SetTarget(game::AttackTarget(player));
    GameFlow::Instance().SetArena(manager, camera, tunables);
    return player;
}

// Zero or less returns at once and leaves the manager's cap as it was. Otherwise the new cap
// replaces the one from the tunables and stays in force after the call.
void KeepCrowd(int balloons) {
    if (balloons <= 0) {
        return;
    }
    game::BalloonManager& manager = game::BalloonManager::Instance();
    manager._MaxNum = balloons;
    // A pool that hands out nothing more (the scene not started yet) ends the top-up for this frame.
    for (int kind = 0; static_cast<int>(manager.Count()) < balloons; ++kind) {
        // Comparing the count around each add is what ends the loop when nothing was added. Kinds
        // restart at 0 on each call: a crowd of 97 with a target of 100 gains one each of kinds 0,
        // 1 and 2.
        const std::size_t before = manager.Count();
        manager.AddBoids(kind % 6, 1);
        if (manager.Count() == before) {
            return;
        }
    }
}

// Call it after BuildArenaScene: the touch trace template is registered through
// RegisterArenaPrefabs, and Template throws if it cannot be found.
void AddStartUp(engine::Host& host) {
    engine::SceneObject& object = host.GetScene().CreateObject("GameManager");
    game::Timer& timer = object.AddComponent<game::Timer>();
    timer._RepeatCount = 0;
    object.AddComponent<game::GameManager>()._Timer = &timer;
    // Rings where the screen is pressed, on the top layer over the windows below it.
    game::UIManager::Instance().InstantiateByCanvas(
        Template(host.GetScene(), game::FeedbackPrefabs::TouchTrace), game::UILayer::UI_TOP, false);
}

} // namespace arena
