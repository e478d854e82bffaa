#pragma once

#include "engine/render/LodBudget.h"
#include "engine/render/Shaders.h"
#include "engine/render/gl/Shader.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include <glm/mat4x4.hpp>

namespace engine {

class MaterialCache;
class MeshRenderer;
class ModelCache;
struct CachedModel;
struct GpuPrimitive;
struct MeshMaterial;
struct RenderStats;
struct RenderView;
struct SceneLight;

namespace gl {
class Device;
} // namespace gl

/// The mesh side of a camera's pass. `Gather` culls the mesh renderers to the view, picks each one's level
/// of detail (by size on screen, then the frame's triangle budget) and files its nodes as instances in
/// the batch of their mesh and material; the draws then make one instanced call per batch: opaque ones
/// grouped by program and material, instances near to far, transparent ones far to near with blending.
class Batcher {
public:
    /// A mesh renderer in view, with its model and world matrix.
    struct Candidate {
        const MeshRenderer* renderer;
        CachedModel* model;
        glm::mat4 world;
    };

    Batcher(gl::Device& device, ModelCache& models, MaterialCache& materials, RenderStats& stats);
    ~Batcher();
    Batcher(const Batcher&) = delete;
    Batcher& operator=(const Batcher&) = delete;

    /// Fills this camera's batches from `renderers`; `frame` counts the renderer's frames.
    void Gather(const RenderView& view, const std::vector<MeshRenderer*>& renderers, std::int64_t frame);
    /// The mesh renderers the last `Gather` found in view, in the scene's order.
    const std::vector<Candidate>& Candidates() const { return candidates; }
    /// Draws the opaque batches (and sets the view and light on both mesh programs).
    void DrawOpaque(const RenderView& view, const SceneLight& light);
    /// Draws the transparent batches, after everything opaque.
    void DrawTransparent(const RenderView& view);

private:
    struct Batch;
    struct BatchKey {
        const GpuPrimitive* mesh;
        const MeshMaterial* material;
        bool operator==(const BatchKey&) const = default;
    };
    struct BatchKeyHash {
        std::size_t operator()(const BatchKey& key) const;
    };
    // The mesh program in use and the material whose values it holds.
    struct MeshState {
        const gl::Shader* shader = nullptr;
        const MeshMaterial* material = nullptr;
    };

    void AddInstances(const Candidate& candidate, int lod);
    Batch& BatchFor(const GpuPrimitive& mesh, const MeshMaterial& material, int lod);
    void DrawBatch(Batch& batch, MeshState& current);

    gl::Device& device;
    ModelCache& models;
    MaterialCache& materials;
    RenderStats& stats;
    gl::Shader meshShader{MeshShader.name, MeshShader.vertex, MeshShader.fragment};
    gl::Shader vertexLitShader{MeshVertexLitShader.name, MeshVertexLitShader.vertex,
                               MeshVertexLitShader.fragment};
    std::unordered_map<BatchKey, std::unique_ptr<Batch>, BatchKeyHash> batches;
    std::vector<Batch*> opaque;
    std::vector<Batch*> transparent;
    // The camera's visible mesh renderers, and their levels of detail (same index).
    std::vector<Candidate> candidates;
    std::vector<LodChoice> lodChoices;
    std::vector<std::size_t> budgetOrder;
    // Counts gathers: a batch joins this camera's lists at its first instance of the gather, so that every
    // camera of a frame draws what it sees.
    std::int64_t gathers = 0;
};

} // namespace engine
