#pragma once

#include "engine/core/Host.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/Navigation.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerMask.h"

#include <string>

#include <glm/vec3.hpp>

namespace testsupport {

inline constexpr int GroundLayer = 8;
inline constexpr int ObstacleLayer = 9;

/// A solid box collider of `size` centred at `center`.
inline engine::SceneObject& AddBox(engine::Host& host, const std::string& name, const glm::vec3& center,
                                   const glm::vec3& size, int layer) {
    engine::SceneObject& object = host.GetScene().CreateObject(name);
    object.SetLayer(layer);
    object.GetTransform().SetPosition(center);
    object.AddComponent<engine::BoxCollider>().SetSize(size);
    return object;
}

/// A 12 x 12 floor whose top is at y = 0.
inline void AddFloor(engine::Host& host) {
    AddBox(host, "Floor", {0.0f, -0.5f, 0.0f}, {12.0f, 1.0f, 12.0f}, GroundLayer);
}

/// A 1 m high wall standing on the floor.
inline void AddWall(engine::Host& host, const glm::vec3& centerOnFloor, const glm::vec3& footprint) {
    AddBox(host, "Wall", {centerOnFloor.x, 0.5f, centerOnFloor.z}, {footprint.x, 1.0f, footprint.z},
           ObstacleLayer);
}

/// Walls closing a square room of `inside` metres around `center`.
inline void AddClosedRoom(engine::Host& host, const glm::vec3& center, float inside) {
    const float t = 0.3f;
    const float span = inside + 2.0f * t;
    const float offset = inside * 0.5f + t * 0.5f;
    AddWall(host, center + glm::vec3(0, 0, offset), {span, 1, t});
    AddWall(host, center + glm::vec3(0, 0, -offset), {span, 1, t});
    AddWall(host, center + glm::vec3(offset, 0, 0), {t, 1, span});
    AddWall(host, center + glm::vec3(-offset, 0, 0), {t, 1, span});
}

/// Scans the host's scene with the test layers and returns the active graph.
inline engine::NavMesh& ScanTestScene(engine::Host& host) {
    engine::Navigation& navigation = engine::Navigation::Of(host);
    navigation.walkableLayers = engine::LayerBit(GroundLayer);
    navigation.obstacleLayers = engine::LayerBit(ObstacleLayer);
    navigation.Scan();
    return *navigation.Graph();
}

} // namespace testsupport
