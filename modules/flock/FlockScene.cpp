/*
 * Builds the flock demo in code: floor and obstacles, navigation graph, light, looped route, hero
 * and camera. The hero object carries the pilot that moves it, the manager that spawns the boids
 * and the shepherd that restarts stuck ones, so these parts find each other on one object or
 * through references set here. The layer constants and arena size are shared by the colliders, the
 * boid settings and the navigation setup, which have to agree.
 */
#include "flock/FlockScene.h"

#include "flock/FlockPilot.h"
#include "flock/FlockShepherd.h"

#include "flock/AIManager.h"
#include "flock/Boid.h"
#include "flock/BoidManager.h"
#include "flock/SimplePath.h"

#include "engine/core/Host.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/nav/Navigation.h"
#include "engine/nav/PathRequester.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"

#include <array>

namespace arena {

namespace {

// Both layer numbers are given to the colliders and also turned into the masks in `FlockTuning`
// and `ConfigureFlockNavigation`. Change them here only, or ground probes and the navigation scan
// stop matching the boxes.
constexpr int GroundLayer = 8;
constexpr int ObstacleLayer = 9;
constexpr float ArenaSize = 16.0f;

struct Block {
    glm::vec3 center; // on the floor
    glm::vec3 size;
};

// Walls and blocks standing on the floor; the last four are the border.
constexpr std::array<Block, 9> Blocks{{
    {{-3.0f, 0.0f, -2.0f}, {1.2f, 1.0f, 5.0f}},
    {{3.0f, 0.0f, 1.0f}, {5.0f, 1.0f, 1.2f}},
    {{0.0f, 0.0f, 5.0f}, {2.0f, 1.4f, 2.0f}},
    {{-4.5f, 0.0f, 4.5f}, {2.5f, 0.8f, 1.0f}},
    {{4.5f, 0.0f, -4.5f}, {1.5f, 1.2f, 1.5f}},
    {{0.0f, 0.0f, ArenaSize * 0.5f + 0.25f}, {ArenaSize + 1.0f, 0.6f, 0.5f}},
    {{0.0f, 0.0f, -ArenaSize * 0.5f - 0.25f}, {ArenaSize + 1.0f, 0.6f, 0.5f}},
    {{ArenaSize * 0.5f + 0.25f, 0.0f, 0.0f}, {0.5f, 0.6f, ArenaSize}},
    {{-ArenaSize * 0.5f - 0.25f, 0.0f, 0.0f}, {0.5f, 0.6f, ArenaSize}},
}};

// The hero's loop, clear of the blocks. A boid too close to the hero retreats to a point up to
// `CursorFollowOuterRadius` towards +x and +z of it, so the loop keeps that far (less the requester's snap
// distance) from the east and north walls: a retreat then always lands on walkable ground.
constexpr std::array<glm::vec3, 6> Route{{
    {-5.6f, 0.0f, -5.2f},
    {2.8f, 0.0f, -6.4f},
    {2.6f, 0.0f, -2.2f},
    {-1.0f, 0.0f, -0.5f},
    {-1.0f, 0.0f, 2.9f},
    {-6.2f, 0.0f, 2.0f},
}};

// The size goes into the local scale while the collider keeps its defaults, so a cube look added
// to the same object is stretched along with it. `BuildFlockScene` later finds these objects by
// `name`.
engine::SceneObject& AddBox(engine::Host& host, const std::string& name, const glm::vec3& center,
                            const glm::vec3& size, int layer) {
    engine::SceneObject& object = host.GetScene().CreateObject(name);
    object.SetLayer(layer);
    object.GetTransform().SetPosition(center);
    object.GetTransform().SetLocalScale(size);
    object.AddComponent<engine::BoxCollider>();
    return object;
}

engine::MeshRenderer& AddLook(engine::SceneObject& object, const std::string& model, const glm::vec4& tint) {
    auto& look = object.AddComponent<engine::MeshRenderer>();
    look.SetModel(model);
    look.SetTint(tint);
    return look;
}

// The object sits under the template root and serves as the pattern for the manager's pool. Its
// visible part is a child, so the boid can turn its look towards the direction of travel without
// rotating its own root.
engine::SceneObject& BuildBoidTemplate(engine::Host& host) {
    engine::Scene& scene = host.GetScene();
    engine::SceneObject& boid = scene.CreateObject("Boid", &scene.TemplateRoot());
    auto& body = boid.AddComponent<engine::SphereCollider>();
    body.SetRadius(0.2f);
    // Raised by its own radius so that the sphere rests on the object's origin: it spans y = 0 to
    // 0.4, and a boid standing on the floor has its origin at floor height.
    body.SetCenter({0.0f, 0.2f, 0.0f});
    // The body sphere only gives the ground probes their size: kept out of the physics world, so a big
    // flock does not crowd every query's broadphase.
    body.SetEnabled(false);
    // Retreat targets often land in a block or past a wall: snap them onto the ground nearby.
    boid.AddComponent<engine::PathRequester>().maxSnapDistance = 1.5f;
    engine::SceneObject& look = scene.CreateObject("Look", &boid.GetTransform());
    look.GetTransform().SetLocalScale(glm::vec3(0.45f));
    AddLook(look, "Models/BalloonRound.glb", glm::vec4(1.0f));
    boid.AddComponent<game::Boid>()._RotTransform = &look.GetTransform();
    return boid;
}

} // namespace

game::AIProperties FlockTuning() {
    game::AIProperties ai;
    ai.MaxVelocity = 2.4f;
    ai.CursorAtrractionAmt = 2.2f;
    // Slightly more than the body diameter of 0.4, so mates count as too close just before their
    // spheres would touch.
    ai.OtherAvoidanceLimit = 0.45f;
    // Negative because `CheckOtherCollision` gives the way towards the close mates; the sign turns
    // that into a push away from them.
    ai.OtherAvoidanceAmt = -1.2f;
    ai.FlockCenteringLimit = 1.2f;
    ai.FlockCenteringAmt = 0.3f;
    ai.CursorFollowInnerRadius = 0.9f;
    // Also sets how far retreat points lie from the hero, so it is tied to `Route`. The route's
    // easternmost point has x = 2.8, and 2.8 + 3.2 = 6 stays inside the wall at 8. Check the route
    // again before raising this.
    ai.CursorFollowOuterRadius = 3.2f;
    ai.CursorFollowPathFindingLimit = 1.5f;
    ai.PathFindingStopDistance = 0.15f;
    ai.FWRCollisionNear = 12.0f;
    ai.FWRCollisionFar = 4.0f;
    ai.GroundLayers = engine::LayerBit(GroundLayer);
    ai.ObstacleLayers = engine::LayerBit(ObstacleLayer);
    return ai;
}

// These values describe how the stored graph was scanned. Changing a layer or an agent size here
// leaves that graph out of step until it is scanned again. The agent radius of 0.3 is larger than
// the boid's body radius of 0.2, which leaves some room along walls.
void ConfigureFlockNavigation(engine::Navigation& navigation) {
    navigation.walkableLayers = engine::LayerBit(GroundLayer);
    navigation.obstacleLayers = engine::LayerBit(ObstacleLayer);
    navigation.settings.agentRadius = 0.3f;
    navigation.settings.agentHeight = 1.0f;
}

void AddFlockArenaColliders(engine::Host& host) {
    // One unit thick and centred at y = -0.5, so its top face is at y = 0. The extra unit of width
    // takes it to 8.5 on each side, under the whole thickness of the border blocks.
    AddBox(host, "Ground", {0.0f, -0.5f, 0.0f}, {ArenaSize + 1.0f, 1.0f, ArenaSize + 1.0f}, GroundLayer);
    for (const Block& block : Blocks) {
        // `Block::center` lies on the floor, so the box is lifted by half its height: a block 1.4
        // high gets its centre at y = 0.7 and its bottom at 0.
        AddBox(host, "Block", block.center + glm::vec3(0.0f, block.size.y * 0.5f, 0.0f), block.size,
               ObstacleLayer);
    }
}

void BuildFlockScene(engine::Host& host) {
    engine::Scene& scene = host.GetScene();
    AddFlockArenaColliders(host);
    // The colliders are made without looks so that they can be scanned on their own; the looks are
    // added here by name. Renaming a box in `AddFlockArenaColliders` would leave it invisible.
    for (engine::SceneObject* object : scene.RootObjects()) {
        if (object->Name() == "Ground") {
            AddLook(*object, "#Cube", {0.16f, 0.34f, 0.14f, 1.0f}).SetCastShadows(false);
        } else if (object->Name() == "Block") {
            AddLook(*object, "#Cube", {0.62f, 0.30f, 0.16f, 1.0f}).SetCastShadows(false);
        }
    }
    ConfigureFlockNavigation(engine::Navigation::Of(host));
    game::AIManager::Instance().LoadLevelGraph(FlockGraphResource, nullptr);

    engine::SceneObject& light = scene.CreateObject("Light");
    light.GetTransform().SetEulerAngles({55.0f, 30.0f, 0.0f});
    auto& sun = light.AddComponent<engine::Light>();
    sun.SetIntensity(1.1f);
    sun.SetAmbientColor({0.45f, 0.5f, 0.6f});

    engine::SceneObject& route = scene.CreateObject("Route");
    for (const glm::vec3& point : Route) {
        // `SimplePath` reads its points from the children of `_PathRoot`, so each route point
        // becomes a child object, created in walking order.
        scene.CreateObject("Point", &route.GetTransform()).GetTransform().SetPosition(point);
    }
    auto& loop = route.AddComponent<game::SimplePath>();
    loop._PathRoot = &route.GetTransform();
    loop._Loop = true;
    // Six steps per route point: the loop has 6 * 6 + 1 = 37 points, the last one repeating the
    // first. The pilot therefore walks points 0 to 35.
    loop._Smoothing = 6;

    engine::SceneObject& hero = scene.CreateObject("Hero");
    // Starts on point 0 of the loop; the pilot's first target is point 1, so the hero sets off
    // along the route at once.
    hero.GetTransform().SetPosition(Route[0]);
    engine::SceneObject& heroLook = scene.CreateObject("Look", &hero.GetTransform());
    heroLook.GetTransform().SetLocalScale(glm::vec3(1.4f));
    AddLook(heroLook, "Models/Hero.glb", glm::vec4(1.0f));
    // Has to be on the same object as the manager, which looks for its cursor among its own
    // object's components.
    hero.AddComponent<FlockPilot>().route = &loop;

    // The fields below must be set before the manager's first frame, because its `Start` spawns
    // the whole flock with them.
    auto& flock = hero.AddComponent<game::BoidManager>();
    flock._Template = &BuildBoidTemplate(host);
    flock._DefaultParent = game::PoolObjectDefaultParent::World;
    flock._BoidsNum = FlockBoids;
    flock._BirthInnerRadius = 0.6f;
    // With 0.6 and 2.2 the boids start between about 0.85 and 3.11 from the hero, so even the
    // farthest corner lies within the follow radius of 3.2.
    flock._BirthRadius = 2.2f;
    flock._AIProperties = FlockTuning();
    hero.AddComponent<FlockShepherd>().flock = &flock;

    engine::SceneObject& camera = scene.CreateObject("Camera");
    camera.GetTransform().SetPosition({0.0f, 17.0f, -15.5f});
    camera.GetTransform().LookAt({0.0f, 0.0f, 0.3f});
    auto& lens = camera.AddComponent<engine::Camera>();
    lens.SetFieldOfView(55.0f);
    lens.SetBackgroundColor({0.55f, 0.75f, 0.95f, 1.0f});
}

} // namespace arena
