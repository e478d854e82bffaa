/*
 * Rebuilds particles and trails as vertex data for the current camera, uploads them to stream
 * buffers and blends them over what is already drawn. Both paths work alike: empty the CPU list,
 * skip objects on layers the view does not show, append the rest, and return before touching the
 * device if nothing was added. Trails are expanded to world-space triangles here because their
 * shape depends on the eye position, while particles stay one record apiece and are expanded per
 * instance.
 */
#include "engine/render/EffectsPass.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderScene.h"
#include "engine/render/RenderStats.h"
#include "engine/render/RenderView.h"
#include "engine/render/TrailRenderer.h"
#include "engine/render/gl/Device.h"

#include <algorithm>
#include <cstddef>

#include <glm/geometric.hpp>

namespace engine {

EffectsPass::EffectsPass(gl::Device& device, RenderStats& stats) : device(device), stats(stats) {
    // The divisor of 1 advances these attributes once per instance, so the four strip vertices of
    // a billboard share one record.
    particleLayout.SetAttribute(
        particleBuffer, {.location = 0, .components = 4, .stride = sizeof(ParticleInstance), .divisor = 1});
    particleLayout.SetAttribute(particleBuffer, {.location = 1,
                                                 .components = 4,
                                                 .stride = sizeof(ParticleInstance),
                                                 .offset = offsetof(ParticleInstance, color),
                                                 .divisor = 1});
    trailLayout.SetAttribute(trailBuffer, {.location = 0, .components = 3, .stride = sizeof(TrailVertex)});
    trailLayout.SetAttribute(trailBuffer, {.location = 1,
                                           .components = 4,
                                           .stride = sizeof(TrailVertex),
                                           .offset = offsetof(TrailVertex, color)});
}

void EffectsPass::DrawParticles(const RenderView& view, const RenderScene& scene) {
    particles.clear();
    for (const ParticleSystem* system : scene.ParticleSystems()) {
        if (!view.Shows(system->GetSceneObject().Layer())) {
            continue;
        }
        for (const Particle& particle : system->Particles()) {
            particles.push_back(
                {glm::vec4(particle.position, system->SizeOf(particle)), system->ColorOf(particle)});
        }
    }
    // Added rather than assigned, so that several cameras drawing into the same stats sum up.
    stats.particles += static_cast<int>(particles.size());
    if (particles.empty()) {
        return;
    }
    particleBuffer.Upload(particles.data(), particles.size() * sizeof(ParticleInstance));
    device.UseShader(particleShader);
    particleShader.Set("uViewProjection", view.viewProjection);
    // The camera's own axes span the billboards, which keeps them parallel to the picture whatever
    // way the camera turns.
    particleShader.Set("uCameraRight", view.camera->GetTransform().Right());
    particleShader.Set("uCameraUp", view.camera->GetTransform().Up());
    device.SetBlend(gl::BlendMode::Alpha);
    // Depth is tested but not written: meshes still hide particles, while overlapping particles do
    // not cut each other out.
    device.SetDepth(gl::DepthMode::ReadOnly);
    device.SetCull(gl::CullMode::None);
    device.UseLayout(particleLayout);
    device.Draw(gl::Primitive::TriangleStrip, 0, 4, static_cast<int>(particles.size()));
}

void EffectsPass::DrawTrails(const RenderView& view, const RenderScene& scene) {
    trailVertices.clear();
    const double now = Time::TimeSinceStart();
    for (const TrailRenderer* trail : scene.TrailRenderers()) {
        const std::vector<TrailPoint>& points = trail->Points();
        // A ribbon needs at least one segment, and the edge helper below reads points 0 and 1
        // without a check of its own.
        if (points.size() < 2 || !view.Shows(trail->GetSceneObject().Layer())) {
            continue;
        }
        // Finds the two rim points and the colour at point i. The direction comes from the segment
        // that ends at i; the first point has none and borrows the segment from 0 to 1.
        const auto edge = [&](std::size_t i, glm::vec3& left, glm::vec3& right, glm::vec4& color) {
            const std::size_t a = i == 0 ? 0 : i - 1;
            const std::size_t b = i == 0 ? 1 : i;
            glm::vec3 along = points[b].position - points[a].position;
            // Coincident points give no direction, so an arbitrary axis stands in.
            if (glm::dot(along, along) < 1e-12f) {
                along = glm::vec3(0.0f, 0.0f, 1.0f);
            }
            // The cross product is perpendicular to both the trail and the line of sight, so the
            // ribbon's width faces the eye. It vanishes when the eye looks straight along the
            // trail, hence the fallback below.
            glm::vec3 side = glm::cross(along, points[i].position - view.eye);
            const float length = glm::length(side);
            side = length > 0.0f ? side / length : glm::vec3(1.0f, 0.0f, 0.0f);
            // t runs from 0 at the head (newest) to 1 at the tail (about to fade).
            const float t =
                std::clamp(static_cast<float>((now - points[i].time) / trail->Time()), 0.0f, 1.0f);
            // With a trail time of 2 s, a point 0.5 s old has t = 0.25; widths from 0.4 to 0 then
            // give 0.3 here.
            const float width = trail->StartWidth() + (trail->EndWidth() - trail->StartWidth()) * t;
            color = trail->StartColor() + (trail->EndColor() - trail->StartColor()) * t;
            left = points[i].position - side * (width * 0.5f);
            right = points[i].position + side * (width * 0.5f);
        };
        glm::vec3 previousLeft, previousRight;
        glm::vec4 previousColor;
        edge(0, previousLeft, previousRight, previousColor);
        for (std::size_t i = 1; i < points.size(); ++i) {
            glm::vec3 left, right;
            glm::vec4 color;
            edge(i, left, right, color);
            // Two triangles per segment, reusing the previous rim so that neighbours join without
            // a gap. Separate triangles rather than a strip let unconnected trails share one draw;
            // a trail of 4 points adds 18 vertices.
            trailVertices.insert(trailVertices.end(), {{previousLeft, previousColor},
                                                       {previousRight, previousColor},
                                                       {right, color},
                                                       {previousLeft, previousColor},
                                                       {right, color},
                                                       {left, color}});
            previousLeft = left;
            previousRight = right;
            previousColor = color;
        }
    }
    if (trailVertices.empty()) {
        return;
    }
    trailBuffer.Upload(trailVertices.data(), trailVertices.size() * sizeof(TrailVertex));
    device.UseShader(trailShader);
    trailShader.Set("uViewProjection", view.viewProjection);
    device.SetBlend(gl::BlendMode::Alpha);
    device.SetDepth(gl::DepthMode::ReadOnly);
    device.SetCull(gl::CullMode::None);
    device.UseLayout(trailLayout);
    device.Draw(gl::Primitive::Triangles, 0, static_cast<int>(trailVertices.size()));
}

} // namespace engine
