/*
 * Fills an ArenaTunables from a JSON file, laid over the built-in defaults. Load starts from a
 * default object, picks out one section at a time and hands each key to the Read overload chosen
 * by the field's type. An absent section or key leaves the default in place, whereas a value of
 * the wrong type raises a JSON exception, which Load turns into a FormatError naming the file.
 */
#include "run/ArenaTunables.h"

#include "engine/assets/Assets.h"
#include "engine/core/Errors.h"

#include <nlohmann/json.hpp>

namespace arena {

namespace {

using Json = nlohmann::json;

// The value is both default and result: without the key it stays as the caller set it.
void Read(const Json& object, const char* key, float& ioValue) {
    if (object.contains(key)) {
        ioValue = object.at(key).get<float>();
    }
}

// A fractional number in the file is cut, not rounded: 100.7 is read as 100.
void Read(const Json& object, const char* key, int& ioValue) {
    if (object.contains(key)) {
        ioValue = object.at(key).get<int>();
    }
}

void Read(const Json& object, const char* key, std::int64_t& ioValue) {
    if (object.contains(key)) {
        ioValue = object.at(key).get<std::int64_t>();
    }
}

// An array of fewer than three numbers throws, and further elements are ignored. The target is
// assigned only after all three have been read, so a failure does not leave it half changed.
void Read(const Json& object, const char* key, glm::vec3& ioValue) {
    if (object.contains(key)) {
        const Json& v = object.at(key);
        ioValue = {v.at(0).get<float>(), v.at(1).get<float>(), v.at(2).get<float>()};
    }
}

void Read(const Json& object, const char* key, glm::vec4& ioValue) {
    if (object.contains(key)) {
        const Json& v = object.at(key);
        ioValue = {v.at(0).get<float>(), v.at(1).get<float>(), v.at(2).get<float>(), v.at(3).get<float>()};
    }
}

// Returns a reference into root, valid only while root lives. The fallback is static so that the
// reference to it outlives the call, and being an empty object it makes each Read keep its
// default.
const Json& Section(const Json& root, const char* key) {
    static const Json empty = Json::object();
    return root.contains(key) ? root.at(key) : empty;
}

} // namespace

ArenaTunables ArenaTunables::Load(const std::string& path) {
    const std::optional<Json> loaded = engine::Assets::LoadJson(path);
    if (!loaded) {
        throw engine::IoError("The arena tunables " + path + " do not exist");
    }
    // The member initialisers supply the defaults, so a file need list only the values that
    // differ.
    ArenaTunables t;
    try {
        const Json& arena = Section(*loaded, "arena");
        Read(arena, "halfSize", t.halfSize);
        Read(arena, "wallHeight", t.wallHeight);
        Read(arena, "wallThickness", t.wallThickness);
        // The list starts empty, so a file without this key gives an arena with no obstacles. An
        // entry lacking a position sits at the origin, and one lacking a size is a unit cube.
        if (arena.contains("obstacles")) {
            for (const Json& entry : arena.at("obstacles")) {
                Obstacle obstacle;
                Read(entry, "position", obstacle.position);
                Read(entry, "size", obstacle.size);
                t.obstacles.push_back(obstacle);
            }
        }
        const Json& hero = Section(*loaded, "hero");
        Read(hero, "start", t.heroStart);
        Read(hero, "capsuleRadius", t.capsuleRadius);
        Read(hero, "capsuleHeight", t.capsuleHeight);
        Read(hero, "rotationSpeed", t.heroRotationSpeed);
        Read(hero, "attackLength", t.attackLength);
        Read(hero, "attackCastTime", t.attackCastTime);
        Read(hero, "spinnerRadius", t.spinnerRadius);
        Read(hero, "airFlowRadius", t.airFlowRadius);
        Read(hero, "aimRadius", t.aimRadius);
        const Json& camera = Section(*loaded, "camera");
        Read(camera, "height", t.cameraHeight);
        // In degrees, and above 0: BuildCameraAndLight divides the camera height by its tangent.
        Read(camera, "pitch", t.cameraPitch);
        Read(camera, "fieldOfView", t.cameraFieldOfView);
        Read(camera, "heroArea", t.cameraHeroArea);
        const Json& spawn = Section(*loaded, "spawn");
        Read(spawn, "innerRadius", t.spawnInnerRadius);
        Read(spawn, "outerRadius", t.spawnOuterRadius);
        Read(spawn, "maxNum", t.maxBalloons);
        const Json& ai = Section(*loaded, "balloonAI");
        // Keys must match the file letter for letter, odd spelling included; a mismatch raises no
        // error and silently keeps the default.
        Read(ai, "CursorAtrractionAmt", t.balloonAI.CursorAtrractionAmt);
        Read(ai, "OtherAvoidanceLimit", t.balloonAI.OtherAvoidanceLimit);
        Read(ai, "OtherAvoidanceAmt", t.balloonAI.OtherAvoidanceAmt);
        Read(ai, "FlockCenteringLimit", t.balloonAI.FlockCenteringLimit);
        Read(ai, "FlockCenteringAmt", t.balloonAI.FlockCenteringAmt);
        Read(ai, "RotationSpeed", t.balloonAI.RotationSpeed);
        const Json& balloon = Section(*loaded, "balloon");
        Read(balloon, "bodyRadius", t.balloonBodyRadius);
        Read(balloon, "bodyHeight", t.balloonBodyHeight);
        Read(balloon, "dropInnerRadius", t.dropInnerRadius);
        Read(balloon, "dropRadius", t.dropRadius);
        const Json& dagger = Section(*loaded, "dagger");
        Read(dagger, "speed", t.daggerSpeed);
        Read(dagger, "deathPeriod", t.daggerDeathPeriod);
        Read(dagger, "maxAlivePeriod", t.daggerMaxAlivePeriod);
        Read(dagger, "hitBox", t.daggerHitBox);
        const Json& shuriken = Section(*loaded, "shuriken");
        Read(shuriken, "spin", t.shurikenSpin);
        Read(shuriken, "hitBox", t.shurikenHitBox);
        const Json& coin = Section(*loaded, "coin");
        Read(coin, "lifetime", t.coinLifetime);
        Read(coin, "size", t.coinSize);
        const Json& revival = Section(*loaded, "revival");
        Read(revival, "freeRevivals", t.freeRevivals);
        Read(revival, "firstPrice", t.revivalFirstPrice);
        Read(revival, "priceFactor", t.revivalPriceFactor);
        Read(revival, "graceSeconds", t.graceSeconds);
        Read(revival, "pushRadius", t.pushRadius);
        Read(revival, "pushDistance", t.pushDistance);
        Read(revival, "pushSpeed", t.pushSpeed);
    } catch (const Json::exception& error) {
        throw engine::FormatError("The arena tunables " + path + " are malformed: " + error.what());
    }
    return t;
}

} // namespace arena
