#pragma once

#include "engine/render/Shaders.h"
#include "engine/render/gl/Buffer.h"
#include "engine/render/gl/Shader.h"
#include "engine/render/gl/VertexLayout.h"

#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace engine {

class RenderScene;
struct RenderStats;
struct RenderView;

namespace gl {
class Device;
} // namespace gl

/// The scene's trails and particles in a camera's pass, built on the CPU each time and blended over the
/// meshes: trails as ribbons facing the camera (one draw), particles as camera-facing billboards (one
/// draw, counted in `RenderStats::particles`).
class EffectsPass {
public:
    EffectsPass(gl::Device& device, RenderStats& stats);
    EffectsPass(const EffectsPass&) = delete;
    EffectsPass& operator=(const EffectsPass&) = delete;

    void DrawTrails(const RenderView& view, const RenderScene& scene);
    void DrawParticles(const RenderView& view, const RenderScene& scene);

private:
    struct ParticleInstance {
        glm::vec4 positionSize;
        glm::vec4 color;
    };
    struct TrailVertex {
        glm::vec3 position;
        glm::vec4 color;
    };

    gl::Device& device;
    RenderStats& stats;
    gl::Shader particleShader{ParticleShader.name, ParticleShader.vertex, ParticleShader.fragment};
    gl::Shader trailShader{TrailShader.name, TrailShader.vertex, TrailShader.fragment};
    std::vector<ParticleInstance> particles;
    gl::Buffer particleBuffer{gl::BufferKind::Vertex, gl::BufferUsage::Stream};
    gl::VertexLayout particleLayout;
    std::vector<TrailVertex> trailVertices;
    gl::Buffer trailBuffer{gl::BufferKind::Vertex, gl::BufferUsage::Stream};
    gl::VertexLayout trailLayout;
};

} // namespace engine
