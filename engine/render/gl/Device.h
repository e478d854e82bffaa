#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include <glm/vec4.hpp>

namespace engine::gl {

class Shader;
class VertexLayout;
class Texture;
class Framebuffer;
class ComputeShader;
class ComputeBuffer;

enum class BlendMode { Opaque, Alpha, Additive };
enum class DepthMode { Off, ReadWrite, ReadOnly };
/// Which faces are dropped: those wound clockwise on screen (`Back`), counter-clockwise (`Front`), or none.
enum class CullMode { None, Back, Front };
enum class Primitive { Triangles, TriangleStrip, Lines };
enum class IndexType { UnsignedShort, UnsignedInt };

/// What the device did since the last reset.
struct DeviceStats {
    int drawCalls = 0;
    std::int64_t triangles = 0;
    /// Changes of program, vertex layout, texture, framebuffer, blend, depth or cull state that reached GL.
    int stateChanges = 0;
};

/// The draw state of the current GL context, with a cache that drops redundant state changes, and the
/// draw calls. Everything that draws goes through one device per context.
class Device {
public:
    /// Needs a current context of OpenGL 3.3 or later; throws `NotSupportedError` otherwise.
    Device();
    Device(const Device&) = delete;
    Device& operator=(const Device&) = delete;

    /// Draws into `target` (null: the window's back buffer of `width` x `height`), over its whole area.
    void BindTarget(const Framebuffer* target, int width, int height);
    /// Clears colour (when `clearColor` is not null) and depth (when `clearDepth`).
    void Clear(const glm::vec4* clearColor, bool clearDepth);

    void UseShader(const Shader& shader);
    void UseLayout(const VertexLayout& layout);
    void BindTexture(int unit, const Texture& texture);
    void SetBlend(BlendMode mode);
    void SetDepth(DepthMode mode);
    void SetCull(CullMode mode);
    /// Clips drawing to a rectangle in pixels from the bottom left; a negative width turns clipping off.
    void SetScissor(int x, int y, int width, int height);

    /// Draws `indexCount` indices from `indexOffset` bytes into the layout's index buffer, `instances` times.
    void DrawIndexed(Primitive primitive, int indexCount, IndexType indexType, std::size_t indexOffset = 0,
                     int instances = 1);
    /// Draws `vertexCount` vertices from `firstVertex`, `instances` times.
    void Draw(Primitive primitive, int firstVertex, int vertexCount, int instances = 1);

    /// Runs a compute kernel over `x` x `y` x `z` thread groups with the buffers bound to it; its writes
    /// are visible to the draws, dispatches and buffer copies that follow (see DeviceCompute.cpp).
    void Dispatch(const ComputeShader& shader, int kernel, unsigned x, unsigned y, unsigned z);
    /// Binds `buffer` to a shader storage binding point for the draws that follow.
    void BindStorage(int binding, const ComputeBuffer& buffer);
    /// Draws with the four arguments (vertex count, instances, first vertex, first instance) that
    /// `arguments` holds at `offset` bytes, without reading them back; counted as a draw call.
    void DrawIndirect(Primitive primitive, const ComputeBuffer& arguments, std::size_t offset = 0);

    const DeviceStats& Stats() const { return stats; }
    void ResetStats() { stats = {}; }
    /// Forgets the cached state, after code outside the device (an overlay library) touched GL.
    void InvalidateState();

    /// Waits until every command sent so far has finished (benchmarks: the frame's true cost).
    static void Finish();
    /// "OpenGL 4.5 (Core Profile) Mesa 22.3.6, llvmpipe (LLVM 15.0.6, 256 bits)" and the like.
    static std::string Description();
    /// Logs every GL error raised since the last check, naming `where`; true when there was none.
    static bool CheckErrors(const char* where);

private:
    DeviceStats stats;
    unsigned program = ~0u;
    unsigned layout = ~0u;
    unsigned framebuffer = ~0u;
    unsigned textures[8] = {~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u};
    int activeUnit = -1;
    int blend = -1;
    int depth = -1;
    int cull = -1;
    bool scissor = false;
};

/// Measures GPU time of a stretch of commands without stalling: each result arrives a few frames late.
class GpuTimer {
public:
    GpuTimer();
    ~GpuTimer();
    GpuTimer(const GpuTimer&) = delete;
    GpuTimer& operator=(const GpuTimer&) = delete;

    void Begin();
    void End();
    /// Milliseconds of the latest finished measurement (0 before the first).
    double LastMilliseconds() const { return lastMilliseconds; }

private:
    static constexpr int Depth = 4;
    unsigned queries[Depth] = {};
    bool pending[Depth] = {};
    int next = 0;
    double lastMilliseconds = 0.0;
};

} // namespace engine::gl
