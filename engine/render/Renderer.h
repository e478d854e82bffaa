#pragma once

#include "engine/core/Event.h"
#include "engine/core/Subsystem.h"
#include "engine/render/FrameCapture.h"
#include "engine/render/RenderStats.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include <glm/vec3.hpp>

namespace engine {

class Host;
class Camera;
class Model;
class Material;

namespace gl {
class Device;
class ComputeBuffer;
class ComputeShader;
} // namespace gl

enum class MeshTopology { Triangles, TriangleStrip };

/// A draw without a mesh: the material's shader makes its vertices from `gl_VertexID`, `gl_InstanceID`
/// and its storage buffers. Drawn with the scene's light, after the opaque meshes.
struct ProceduralDraw {
    /// Must stay alive until the frame has been drawn.
    const Material* material = nullptr;
    /// World-space box (centre, half extents) for culling and the blob shadow.
    glm::vec3 boundsCenter{0.0f};
    glm::vec3 boundsExtents{0.0f};
    MeshTopology topology = MeshTopology::Triangles;
    /// Indirect: the four arguments at `argumentsOffset` bytes of this buffer. Otherwise the counts below.
    const gl::ComputeBuffer* arguments = nullptr;
    std::size_t argumentsOffset = 0;
    int vertexCount = 0;
    int instanceCount = 1;
    int layer = 0;
    bool castShadows = true;
    /// Kept for a later shadow map, like `MeshRenderer::ReceiveShadows`.
    bool receiveShadows = true;
};

/// Triangles a camera's meshes may cost in a frame: beyond it, crowds of small instances draw coarser
/// levels of detail (software GL spends some 60-90 ns of the calling thread on each triangle).
inline constexpr std::int64_t RenderTriangleBudget = 90'000;

struct RendererOptions {
    /// Draw into an offscreen image of this size instead of the window (0: the window).
    int width = 0;
    int height = 0;
    /// Samples per pixel of the offscreen image.
    int samples = 4;
};

/// The forward renderer, as a host subsystem drawing after LateUpdate. For each enabled camera in order of
/// depth, into the screen or its render texture: the visible mesh renderers of its layers, batched by mesh
/// and material and drawn instanced (opaque ones first, then transparent ones far to near), blob shadows
/// under the casters, particles as billboards and trails as ribbons. Models come from glTF files; a model's
/// clip named like the playing state of the object's animator poses its nodes. Needs a current GL 3.3
/// context. The renderer keeps the frame's order; its parts do the work: `ModelCache` (models and their
/// levels of detail), `MaterialCache`, `Batcher` (culling, levels, batches, mesh draws), `BlobShadows`,
/// `ProceduralPass`, `EffectsPass` (trails and particles) and `FrameCapture` (read-back, screenshots).
class Renderer : public Subsystem {
public:
    explicit Renderer(Host& host, RendererOptions options = {});
    ~Renderer() override;
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    void Render() override;
    void EndOfFrame() override;

    /// Counters of the last frame drawn.
    const RenderStats& Stats() const;
    /// The GL device everything that draws in this context shares (UI, overlays).
    gl::Device& Device();
    /// Binds the screen (or the offscreen image) for drawing over the scene.
    void BindMainTarget();
    /// Size of the main target in pixels.
    int Width() const;
    int Height() const;
    /// Draws from now on with `samples` per pixel, at most what the driver offers: the offscreen image is
    /// made again. A window keeps the multisampling it was made with.
    void SetSamples(int samples);
    /// Samples per pixel of the offscreen image; 0 when drawing into the window.
    int Samples() const;
    /// The main target as it stands now.
    Image Capture();
    /// Writes the frame being drawn as a PNG once it is complete (before it is shown), logging the path.
    void RequestScreenshot(std::string path);
    /// The path of the last requested screenshot that could not be written, then forgets it; empty when
    /// none failed.
    std::string TakeScreenshotFailure();
    /// Runs after each camera has drawn, its target still bound: UI canvases of its layers draw here.
    Event<Camera&>& CameraRendered();

    /// Queues a procedural draw for this frame's cameras whose culling mask has its layer; call it before
    /// the renderer draws (in an Update or a LateUpdate).
    void DrawProcedural(const ProceduralDraw& draw);
    /// True when the context runs compute shaders; the first time it does not, logs that the effects
    /// made with them are off.
    bool ComputeSupported();
    /// A compute shader of its own (its buffer bindings and values are not shared) from a resource path:
    /// "Shaders/PyramidKernel" is `assets/Shaders/PyramidKernel.comp`. Throws `IoError` when there is no
    /// such file, `ShaderError` when it does not compile.
    std::unique_ptr<gl::ComputeShader> CreateComputeShader(const std::string& path);

    /// The model at a path ("Models/Hero.glb", or a built-in "#Cube"), loaded on first use; null when it
    /// cannot be loaded (logged once).
    const Model* GetModel(const std::string& path);
    /// Starts reading a model a crowd will use and making its coarser levels of detail on a worker thread
    /// (otherwise they are made on the first frame that needs them, tens of milliseconds for a balloon);
    /// the first use of each takes it in, waiting for the worker if it is not done.
    void PrepareLevels(const std::string& path);

private:
    struct Impl;
    std::unique_ptr<Impl> impl;
};

} // namespace engine
