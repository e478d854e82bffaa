/*
 * Turns linear progress into eased progress. EvaluateEase settles both ends first, so the curves
 * only see values strictly between 0 and 1. The back eases derive from BackIn and the elastic ones
 * from ElasticOut: 1 - f(1 - t) mirrors a curve, and the in-out forms join two halves of half
 * height at t 0.5.
 */
#include "engine/tween/Ease.h"

#include "engine/core/PortableMath.h"

#include <algorithm>
#include <numbers>

namespace engine {

namespace {

constexpr float Pi = std::numbers::pi_v<float>;
constexpr float TwoPi = 2.0f * std::numbers::pi_v<float>;

// Decaying sine around 1; `t` in (0, 1).
float ElasticOut(float t, float amplitude, float period) {
    // An amplitude of at least 1 keeps 1 / a within the domain of Asin.
    const float a = std::max(1.0f, amplitude);
    // Shifts the phase so that the curve starts at 0: at t 0 the sine is -1 / a, times a is -1,
    // plus 1 is 0.
    const float s = period / TwoPi * portable::Asin(1.0f / a);
    return a * portable::Pow(2.0f, -10.0f * t) * portable::Sin((t - s) * TwoPi / period) + 1.0f;
}

float BackIn(float t, float overshoot) {
    // Dips below 0 before it rises: with overshoot 1.70158, t 0.5 gives about -0.088, and the
    // curve crosses 0 near t 0.63.
    return t * t * ((overshoot + 1.0f) * t - overshoot);
}

} // namespace

float EvaluateEase(Ease ease, float t, float overshoot, float period) {
    if (t <= 0.0f) {
        return 0.0f;
    }
    if (t >= 1.0f) {
        return 1.0f;
    }
    // Zero or less selects the default, which also keeps ElasticOut from dividing by zero.
    const float p = period > 0.0f ? period : 0.3f;
    switch (ease) {
    case Ease::Linear:
        return t;
    case Ease::InSine:
        return 1.0f - portable::Cos(t * Pi / 2.0f);
    case Ease::OutSine:
        return portable::Sin(t * Pi / 2.0f);
    case Ease::InOutSine:
        return 0.5f * (1.0f - portable::Cos(Pi * t));
    case Ease::InQuad:
        return t * t;
    case Ease::OutQuad:
        return t * (2.0f - t);
    case Ease::InOutQuad:
        return t < 0.5f ? 2.0f * t * t : 1.0f - 2.0f * (1.0f - t) * (1.0f - t);
    case Ease::InCubic:
        return t * t * t;
    case Ease::OutCubic: {
        const float u = 1.0f - t;
        return 1.0f - u * u * u;
    }
    case Ease::InOutCubic: {
        if (t < 0.5f) {
            return 4.0f * t * t * t;
        }
        const float u = 2.0f * (1.0f - t);
        return 1.0f - u * u * u / 2.0f;
    }
    case Ease::InBack:
        return BackIn(t, overshoot);
    case Ease::OutBack:
        return 1.0f - BackIn(1.0f - t, overshoot);
    case Ease::InOutBack: {
        // Each half is drawn at half height, which would halve its dip too. The larger overshoot
        // makes up for it: 1.70158 becomes about 2.59, and the dip stays near 0.1 as in InBack.
        const float s = overshoot * 1.525f;
        return t < 0.5f ? BackIn(2.0f * t, s) / 2.0f : 1.0f - BackIn(2.0f * (1.0f - t), s) / 2.0f;
    }
    case Ease::InElastic:
        return 1.0f - ElasticOut(1.0f - t, overshoot, p);
    case Ease::OutElastic:
        return ElasticOut(t, overshoot, p);
    case Ease::InOutElastic:
        // Both halves use the same curve: t 0.25 and t 0.75 each evaluate ElasticOut at 0.5,
        // mirrored for the first.
        return t < 0.5f ? (1.0f - ElasticOut(1.0f - 2.0f * t, overshoot, p)) / 2.0f
                        : (1.0f + ElasticOut(2.0f * t - 1.0f, overshoot, p)) / 2.0f;
    }
    return t;
}

} // namespace engine
