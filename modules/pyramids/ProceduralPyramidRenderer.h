#pragma once

#include "engine/core/Component.h"

#include <memory>
#include <string>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace engine {
class Material;
class Renderer;
struct MeshData;
namespace gl {
class ComputeBuffer;
class ComputeShader;
} // namespace gl
} // namespace engine

namespace game {

/// Grows a pyramid over every triangle of a mesh on the graphics processor: each frame a kernel appends
/// the pyramids' triangles to a buffer, a second one turns their count into indirect draw arguments, and
/// one indirect draw shows them. The pyramids' height breathes with a sine over time. Draws nothing (and
/// holds no GPU buffers) without a renderer or where the context has no compute shaders.
class ProceduralPyramidRenderer : public engine::Cloneable<ProceduralPyramidRenderer> {
public:
    /// One vertex of the source buffer.
    struct SourceVertex {
        glm::vec3 position;
        glm::vec2 uv;
    };
    /// An axis-aligned box.
    struct Bounds {
        glm::vec3 center{0.0f};
        glm::vec3 extents{0.0f};
    };

    static constexpr int SOURCE_VERT_STRIDE = 20;
    static constexpr int SOURCE_TRI_STRIDE = 4;
    static constexpr int DRAW_STRIDE = 72;
    static constexpr int ARGS_STRIDE = 16;

    ProceduralPyramidRenderer();
    /// Copies the settings; the copy builds its own buffers when enabled.
    ProceduralPyramidRenderer(const ProceduralPyramidRenderer& other);
    ~ProceduralPyramidRenderer() override;

    /// The mesh whose triangles become pyramids.
    std::shared_ptr<const engine::MeshData> sourceMesh;
    /// Resource path of the compute shader that builds the pyramids (kernel "Main").
    std::string pyramidComputeShader = "Shaders/PyramidKernel";
    /// Resource path of the compute shader that turns the triangle count into a vertex count (kernel "Main").
    std::string triToVertComputeShader = "Shaders/TriToVert";
    /// Draws the triangles from the buffer "_DrawTriangles".
    std::shared_ptr<engine::Material> material;
    /// Peak height of the pyramids.
    float pyramidHeight = 1.0f;
    /// Angular frequency of the height animation, radians per second.
    float animationFrequency = 1.0f;

    /// The object's transform applied to a box in its own space: the world-space box around it.
    Bounds TransformBounds(const Bounds& boundsOS) const;

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

    /// The buffers exist.
    bool Initialized() const { return initialized; }
    /// Thread groups of the pyramid kernel per frame.
    int DispatchSize() const { return dispatchSize; }
    /// The mesh's bounds grown by the height.
    const Bounds& LocalBounds() const { return localBounds; }
    /// The height passed to the kernel in the latest frame.
    float CurrentHeight() const { return currentHeight; }
    const engine::gl::ComputeBuffer* DrawBuffer() const { return drawBuffer.get(); }
    const engine::gl::ComputeBuffer* ArgsBuffer() const { return argsBuffer.get(); }

private:
    void Release();

    bool initialized = false;
    std::unique_ptr<engine::gl::ComputeBuffer> sourceVertBuffer;
    std::unique_ptr<engine::gl::ComputeBuffer> sourceTriBuffer;
    std::unique_ptr<engine::gl::ComputeBuffer> drawBuffer;
    std::unique_ptr<engine::gl::ComputeBuffer> argsBuffer;
    std::unique_ptr<engine::gl::ComputeShader> pyramidKernels;
    std::unique_ptr<engine::gl::ComputeShader> triToVertKernels;
    int idPyramidKernel = 0;
    int idTriToVertKernel = 0;
    int dispatchSize = 0;
    Bounds localBounds;
    float currentHeight = 0.0f;
    engine::Renderer* renderer = nullptr;
};

} // namespace game
