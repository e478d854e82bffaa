#pragma once

#include "kit/AttractionCurve.h"
#include "kit/RandomUtils.h"

#include "engine/core/MathUtil.h"
#include "engine/core/Transform.h"

#include <algorithm>
#include <cstdint>

#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

namespace game {

/// The flight of a collect animation, over the vector type of the space its particles fly in (`glm::vec3`
/// in the world, `glm::vec2` on a canvas): first thrown out (ejection), then pulled in (attraction). It
/// holds the settings of both phases, a particle's flight state and one step of each phase; where the
/// particles start, what they fly to and when the steps run are the animation's own.
template <typename Vec> class CollectFlight {
public:
    /// Flight state of one particle.
    struct ParticleLifetimeData {
        float EjectionLT = 0.0f;
        float AttractionLT = 0.0f;
        /// Angle on the ring or cone in degrees (0 for pick-ups).
        float AngleOffset = 0.0f;
        /// Last ejection progress, 0 to 1.
        float DampingProgress = 0.0f;
        /// Ejection direction and size.
        Vec SpeedVector{0.0f};
        /// Random target orientation (Euler degrees), or zero.
        glm::vec3 Rotation{0.0f};
        bool IsAttraction = false;
    };

    /// Particles per ring or cone.
    std::int32_t _EjectionBulkNum = 5;
    /// Units per second at full ejection.
    float _EjectionSpeed;
    /// Per-axis scale of the ejection direction.
    Vec _EjectionVectorScale{1.0f};
    /// Seconds of the ejection phase.
    float _EjectionTime = 1.0f;
    /// How much of the ejection speed is lost by the end of the phase (0 none, 1 all).
    float _EjectionDamping = 0.0f;
    /// Constant drift during ejection, units per second.
    Vec _EjectionGravity{0.0f};
    /// Units per second at full curve.
    float _AttractionSpeed = 1.0f;
    /// Seconds over which the curve runs from its start to its end.
    float _AttractionTime = 1.0f;
    /// Speed factor over normalised attraction time.
    AttractionCurve _AttractionCurve;
    bool _RandomRotation = false;
    /// Degrees per second.
    float _RotationSpeed = 10.0f;
    glm::vec3 _MaxRandomRotation{180.0f};
    glm::vec3 _MinRandomRotation{-180.0f};
    bool _RandomPosition = false;
    Vec _MaxRandomOffset{1.0f};
    Vec _MinRandomOffset{-1.0f};

    /// Ejection plus attraction time.
    float TotalTime() const { return _AttractionTime + _EjectionTime; }

protected:
    explicit CollectFlight(float ejectionSpeed) : _EjectionSpeed(ejectionSpeed) {}

    /// `direction` in the flight's space, scaled per axis by `_EjectionVectorScale`.
    Vec EjectionVector(const glm::vec3& direction) const { return Vec(direction) * _EjectionVectorScale; }

    /// With `_RandomPosition`, adds a random offset within the offset bounds to `ioData`'s ejection vector.
    void AddRandomOffset(ParticleLifetimeData& ioData) const {
        if (_RandomPosition) {
            ioData.SpeedVector += RandomUtils::Range(_MinRandomOffset, _MaxRandomOffset);
        }
    }

    /// A random target orientation within the rotation bounds with `_RandomRotation`, else zero.
    glm::vec3 RandomRotation() const {
        return _RandomRotation ? RandomUtils::Range(_MinRandomRotation, _MaxRandomRotation) : glm::vec3(0.0f);
    }

    /// One ejection step from `position`: advances `ioData`'s clock and damping progress and returns where
    /// the particle is thrown to.
    Vec Eject(ParticleLifetimeData& ioData, const Vec& position, float step) const {
        ioData.EjectionLT += step;
        const float progress = std::clamp(ioData.EjectionLT / _EjectionTime, 0.0f, 1.0f);
        ioData.DampingProgress = progress;
        return position + ioData.SpeedVector * _EjectionSpeed * step * (1.0f - progress * _EjectionDamping) +
               _EjectionGravity * step;
    }

    /// One attraction step from `position`: advances `ioData`'s clock and returns the position moved towards
    /// `target` at the curve's speed, never past it.
    Vec Attract(ParticleLifetimeData& ioData, const Vec& position, const Vec& target, float step) const {
        ioData.AttractionLT += step;
        const float reach =
            _AttractionCurve.Evaluate(ioData.AttractionLT / _AttractionTime) * _AttractionSpeed * step;
        const Vec delta = target - position;
        const float distance = glm::length(delta);
        if (distance <= reach || distance == 0.0f) {
            return target;
        }
        return position + delta / distance * reach;
    }

    /// With `_RandomRotation`, turns `particle` towards `data`'s orientation by at most one step's worth of
    /// `_RotationSpeed`.
    void Turn(engine::Transform& particle, const ParticleLifetimeData& data, float step) const {
        if (_RandomRotation) {
            particle.SetLocalRotation(engine::RotateTowards(
                particle.LocalRotation(), engine::EulerToQuat(data.Rotation), _RotationSpeed * step));
        }
    }
};

} // namespace game
