#pragma once

#include "engine/render/Renderer.h"
#include "engine/render/gl/VertexLayout.h"

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class BlobShadows;
class Material;
struct RenderView;
struct SceneLight;

namespace gl {
class Device;
class Shader;
} // namespace gl

/// The frame's procedural draws (`Renderer::DrawProcedural`): queued before the renderer draws, drawn in
/// each camera's pass after the opaque meshes with the material's shader variant, compiled on first use
/// from `assets/<shader>.vert` and `.frag` with its keywords defined.
class ProceduralPass {
public:
    explicit ProceduralPass(gl::Device& device);
    ~ProceduralPass();
    ProceduralPass(const ProceduralPass&) = delete;
    ProceduralPass& operator=(const ProceduralPass&) = delete;

    /// Queues a draw for this frame's cameras.
    void Queue(const ProceduralDraw& draw);
    /// Forgets the frame's draws, once every camera has drawn.
    void Clear();
    /// Blob shadows under this camera's draws that cast them.
    void AddShadows(const RenderView& view, BlobShadows& shadows) const;
    /// Draws the queued draws this camera sees.
    void Draw(const RenderView& view, const SceneLight& light);

private:
    struct Variant {
        std::uint64_t stamp = 0;
        gl::Shader* shader = nullptr;
    };

    // The material's shader variant, compiled on first use (null, logged once, when it cannot be).
    gl::Shader* ShaderFor(const Material& material);

    gl::Device& device;
    std::vector<ProceduralDraw> draws;
    std::unordered_map<const Material*, Variant> variants;
    std::unordered_map<std::string, std::unique_ptr<gl::Shader>> shaders;
    gl::VertexLayout emptyLayout;
};

} // namespace engine
