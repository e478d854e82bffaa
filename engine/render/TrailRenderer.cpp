/*
 * Keeps a short, time-ordered list of positions from which a trail can be drawn. The component
 * joins the render scene while enabled, and the scene calls Record, which first expires old points
 * and then moves or adds the head.
 */
#include "engine/render/TrailRenderer.h"

#include "engine/core/Errors.h"
#include "engine/core/Host.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/RenderScene.h"

#include <algorithm>

#include <glm/geometric.hpp>

namespace engine {

namespace {

// Beyond this many points the oldest go first, so a long trail costs a bounded amount.
constexpr std::size_t MaxPoints = 64;

} // namespace

// Copies the settings only: the recorded points and the scene index belong to the original, and
// the copy starts with none.
TrailRenderer::TrailRenderer(const TrailRenderer& other)
    : Cloneable<TrailRenderer>(other), time(other.time), startWidth(other.startWidth),
      endWidth(other.endWidth), startColor(other.startColor), endColor(other.endColor),
      minVertexDistance(other.minVertexDistance), emitting(other.emitting) {}

void TrailRenderer::SetTime(float seconds) {
    // Written as a negated comparison so that NaN is rejected too.
    if (!(seconds > 0.0f)) {
        throw ArgumentOutOfRangeError("A trail's time must be positive.", "seconds");
    }
    time = seconds;
}

void TrailRenderer::SetWidth(float atHead, float atTail) {
    if (!(atHead >= 0.0f) || !(atTail >= 0.0f)) {
        throw ArgumentOutOfRangeError("A trail's width cannot be negative.",
                                      atHead >= 0.0f ? "atTail" : "atHead");
    }
    startWidth = atHead;
    endWidth = atTail;
}

void TrailRenderer::SetColor(const glm::vec4& atHead, const glm::vec4& atTail) {
    startColor = atHead;
    endColor = atTail;
}

void TrailRenderer::Record(double now) {
    const double oldest = now - time;
    // Points are in time order, so everything before the first live one has expired. This runs
    // before the emitting check, which lets a stopped trail still fade out.
    const auto expired = std::find_if(points.begin(), points.end(),
                                      [oldest](const TrailPoint& point) { return point.time > oldest; });
    points.erase(points.begin(), expired);
    if (!emitting) {
        return;
    }
    const glm::vec3 position = GetTransform().Position();
    if (points.size() >= 2) {
        // The head point follows the object until it has moved far enough to leave a new one behind.
        const TrailPoint& previous = points[points.size() - 2];
        // The distance is measured from the last fixed point, not from the head. With a minimum of
        // 0.1 and a fixed point at x = 0, a move to 0.08 overwrites the head; a move to 0.12
        // leaves that head fixed and adds a new one.
        if (glm::distance(previous.position, position) < minVertexDistance) {
            points.back() = {position, now};
            return;
        }
    }
    if (points.size() >= MaxPoints) {
        points.erase(points.begin());
    }
    points.push_back({position, now});
}

void TrailRenderer::OnEnable() {
    points.clear();
    points.reserve(MaxPoints);
    RenderScene::Of(Host::Current()).Add(*this);
}

void TrailRenderer::OnDisable() {
    // There may be no current host any more, in which case there is no scene to leave.
    if (Host* host = Host::TryCurrent()) {
        RenderScene::Of(*host).Remove(*this);
    }
}

} // namespace engine
