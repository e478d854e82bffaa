#pragma once

#include "kit/AIProperties.h"

#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace arena {

/// The arena's tunable numbers ("Tunables/arena.json"; see the README beside it). The built-in values
/// equal the shipped file's.
struct ArenaTunables {
    struct Obstacle {
        glm::vec3 position{0.0f};
        glm::vec3 size{1.0f};
    };
    float halfSize = 10.0f;
    float wallHeight = 0.6f;
    float wallThickness = 0.5f;
    std::vector<Obstacle> obstacles;

    glm::vec3 heroStart{0.0f};
    float capsuleRadius = 0.3f;
    float capsuleHeight = 1.0f;
    float heroRotationSpeed = 720.0f;
    float attackLength = 0.6f;
    float attackCastTime = 0.25f;
    float spinnerRadius = 2.2f;
    float airFlowRadius = 4.5f;
    float aimRadius = 7.0f;

    float cameraHeight = 20.0f;
    float cameraPitch = 60.0f;
    float cameraFieldOfView = 40.0f;
    /// Viewport x0, y0, x1, y1.
    glm::vec4 cameraHeroArea{0.12f, 0.22f, 0.88f, 0.75f};

    float spawnInnerRadius = 6.0f;
    float spawnOuterRadius = 12.7f;
    int maxBalloons = 100;

    game::AIProperties balloonAI;
    float balloonBodyRadius = 0.55f;
    float balloonBodyHeight = 0.7f;
    float dropInnerRadius = 0.6f;
    float dropRadius = 1.4f;

    float daggerSpeed = 12.0f;
    float daggerDeathPeriod = 5.0f;
    float daggerMaxAlivePeriod = 10.0f;
    glm::vec3 daggerHitBox{0.3f, 0.3f, 0.9f};
    float shurikenSpin = 720.0f;
    glm::vec3 shurikenHitBox{0.7f, 0.6f, 0.7f};
    float coinLifetime = 15.0f;
    glm::vec3 coinSize{0.5f};

    /// Revivals of a run that cost nothing; after them each costs `revivalFirstPrice` coins, rising by
    /// `revivalPriceFactor` each time.
    int freeRevivals = 1;
    std::int64_t revivalFirstPrice = 10;
    float revivalPriceFactor = 1.2f;
    /// Seconds of play after a revival in which strikes are turned away.
    float graceSeconds = 4.0f;
    /// The revival's push: balloons nearer the hero than `pushRadius` are shoved out to `pushDistance`
    /// from it at `pushSpeed` units a second.
    float pushRadius = 7.0f;
    float pushDistance = 11.0f;
    float pushSpeed = 9.0f;

    /// The tunables at `path` of the assets; a missing file throws `IoError`, malformed JSON `FormatError`.
    static ArenaTunables Load(const std::string& path = "Tunables/arena.json");
};

} // namespace arena
