/*
 * Turns shadow casters into flat instance records on the CPU and draws them in a single instanced
 * call, four strip vertices per record. A camera's pass clears the list, adds its casters, then
 * draws. Drawing uploads the whole list but does not empty it, so without the clear the casters of
 * an earlier camera would be drawn again.
 */
#include "engine/render/BlobShadows.h"

#include "engine/core/Transform.h"
#include "engine/render/ModelCache.h"
#include "engine/render/RenderView.h"
#include "engine/render/gl/Device.h"

#include <algorithm>
#include <cstddef>

namespace engine {

BlobShadows::BlobShadows(gl::Device& device) : device(device) {
    layout.SetAttribute(buffer, {.location = 0, .components = 4, .stride = sizeof(Blob), .divisor = 1});
    layout.SetAttribute(buffer, {.location = 1,
                                 .components = 1,
                                 .stride = sizeof(Blob),
                                 .offset = offsetof(Blob, strength),
                                 .divisor = 1});
}

void BlobShadows::Clear() {
    blobs.clear();
}

void BlobShadows::AddCaster(const CachedModel& model, const Transform& transform) {
    const glm::vec3 scale = transform.LossyScale();
    // The absolute value keeps the extent positive under a mirroring (negative) scale, which would
    // otherwise give a negative radius that Add drops.
    const glm::vec3 extent = (model.boundsMax - model.boundsMin) * glm::abs(scale);
    const float radius = 0.5f * std::max(extent.x, extent.z) * 0.9f;
    const glm::vec3 position = transform.Position();
    Add(position, radius, position.y + model.boundsMin.y * scale.y);
}

void BlobShadows::AddBox(const glm::vec3& center, const glm::vec3& extents) {
    Add(center, 0.9f * std::max(extents.x, extents.z), center.y - extents.y);
}

void BlobShadows::Add(const glm::vec3& position, float radius, float bottom) {
    if (radius <= 0.0f) {
        return;
    }
    // Casters high above the ground leave a fainter shadow; the ground is the plane y = 0.
    const float height = std::max(bottom, 0.0f);
    // A caster resting on the ground gets strength 0.45 and its own radius; one 5 units up gets
    // 0.45 / (1 + 4) = 0.09 and 1.75 times the radius.
    const float strength = 0.45f / (1.0f + height * 0.8f);
    blobs.push_back({glm::vec4(position.x, 0.015f, position.z, radius * (1.0f + height * 0.15f)), strength});
}

void BlobShadows::Draw(const RenderView& view) {
    if (blobs.empty()) {
        return;
    }
    buffer.Upload(blobs.data(), blobs.size() * sizeof(Blob));
    device.UseShader(shader);
    shader.Set("uViewProjection", view.viewProjection);
    device.SetBlend(gl::BlendMode::Alpha);
    device.SetDepth(gl::DepthMode::ReadOnly);
    device.SetCull(gl::CullMode::None);
    device.UseLayout(layout);
    device.Draw(gl::Primitive::TriangleStrip, 0, 4, static_cast<int>(blobs.size()));
}

} // namespace engine
