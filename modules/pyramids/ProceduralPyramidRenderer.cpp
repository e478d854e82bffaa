/*
 * Grows animated pyramids from a mesh's triangles on the GPU. OnEnable compiles the kernels,
 * uploads the mesh and binds the buffers; LateUpdate then runs the pyramid kernel into an append
 * buffer, moves the appended count into the indirect arguments and queues a draw that takes its
 * size from them, so the count is never read back to the CPU. The `initialized` flag ties the
 * steps together: frames do nothing without it, and Release clears it along with the resources.
 */
#include "pyramids/ProceduralPyramidRenderer.h"

#include "engine/core/Host.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/Model.h"
#include "engine/render/Renderer.h"
#include "engine/render/gl/ComputeBuffer.h"
#include "engine/render/gl/ComputeShader.h"
#include "engine/render/gl/Device.h"

#include <cmath>
#include <cstdint>
#include <vector>

#include <glm/common.hpp>

namespace game {

using engine::gl::ComputeBuffer;
using engine::gl::ComputeBufferType;

// The vertices are uploaded as raw bytes, so any padding or added field would shift what the
// kernel reads.
static_assert(sizeof(ProceduralPyramidRenderer::SourceVertex) ==
              ProceduralPyramidRenderer::SOURCE_VERT_STRIDE);

// Copies the inputs and settings but none of the buffers, kernels or the `initialized` flag, so a
// copy has to go through its own OnEnable.
ProceduralPyramidRenderer::ProceduralPyramidRenderer(const ProceduralPyramidRenderer& other)
    : engine::Cloneable<ProceduralPyramidRenderer>(other), sourceMesh(other.sourceMesh),
      pyramidComputeShader(other.pyramidComputeShader), triToVertComputeShader(other.triToVertComputeShader),
      material(other.material), pyramidHeight(other.pyramidHeight),
      animationFrequency(other.animationFrequency) {}

ProceduralPyramidRenderer::ProceduralPyramidRenderer() = default;
ProceduralPyramidRenderer::~ProceduralPyramidRenderer() = default;

ProceduralPyramidRenderer::Bounds ProceduralPyramidRenderer::TransformBounds(const Bounds& boundsOS) const {
    const glm::mat4 toWorld = GetTransform().LocalToWorldMatrix();
    Bounds world;
    // w = 1 applies the object's translation to the centre; the extents below use w = 0, as they
    // are directions.
    world.center = glm::vec3(toWorld * glm::vec4(boundsOS.center, 1.0f));
    const glm::vec3 x = glm::vec3(toWorld * glm::vec4(boundsOS.extents.x, 0.0f, 0.0f, 0.0f));
    const glm::vec3 y = glm::vec3(toWorld * glm::vec4(0.0f, boundsOS.extents.y, 0.0f, 0.0f));
    const glm::vec3 z = glm::vec3(toWorld * glm::vec4(0.0f, 0.0f, boundsOS.extents.z, 0.0f));
    // Summing the absolute axes gives the world-aligned box around the turned one. Extents of 1 on
    // each axis, turned 45 degrees about y, give about 1.41 in x and z and 1 in y.
    world.extents = glm::abs(x) + glm::abs(y) + glm::abs(z);
    return world;
}

void ProceduralPyramidRenderer::OnEnable() {
    // Enabling again rebuilds everything, so the earlier resources are dropped first.
    if (initialized) {
        Release();
    }
    renderer = engine::Host::Current().GetSubsystem<engine::Renderer>();
    // Without a GL context (a headless run that does not draw) there is nothing to build.
    if (renderer == nullptr || sourceMesh == nullptr) {
        return;
    }
    if (!renderer->ComputeSupported()) {
        // WebGL 2 and OpenGL before 4.3 have no compute shaders: the pyramids stay off there.
        engine::Log::Warning("The procedural pyramids need compute shaders (OpenGL 4.3), which this context "
                             "lacks (a browser's WebGL 2 has none): they stay off");
        return;
    }
    // The kernels first: a missing or broken shader throws before anything is built, so the renderer
    // stays uninitialised and its frames do nothing.
    std::unique_ptr<engine::gl::ComputeShader> pyramidShader =
        renderer->CreateComputeShader(pyramidComputeShader);
    std::unique_ptr<engine::gl::ComputeShader> triToVertShader =
        renderer->CreateComputeShader(triToVertComputeShader);
    const int pyramidKernel = pyramidShader->FindKernel("Main");
    const int triToVertKernel = triToVertShader->FindKernel("Main");
    // Set only once both kernels are found; from here on OnDisable will release what has been
    // built.
    initialized = true;
    pyramidKernels = std::move(pyramidShader);
    triToVertKernels = std::move(triToVertShader);
    idPyramidKernel = pyramidKernel;
    idTriToVertKernel = triToVertKernel;

    // The engine's meshes carry no texture coordinates: each vertex gets its place across the mesh's
    // bounds, seen from above, as its uv.
    const engine::MeshData& mesh = *sourceMesh;
    glm::vec3 boundsMin, boundsMax;
    mesh.Bounds(boundsMin, boundsMax);
    // The floor avoids dividing by zero on a flat mesh: a plane with no height gets t.y = 0.
    const glm::vec3 size = glm::max(boundsMax - boundsMin, glm::vec3(1e-6f));
    std::vector<SourceVertex> vertices;
    vertices.reserve(mesh.vertices.size());
    for (const engine::MeshVertex& vertex : mesh.vertices) {
        // With x bounds from -1 to 3, a vertex at x = 1 gets u = 2 / 4 = 0.5.
        const glm::vec3 t = (vertex.position - boundsMin) / size;
        vertices.push_back({vertex.position, glm::vec2(t.x, t.z)});
    }
    const std::size_t indexCount = mesh.indices.size();
    // Whole triangles only; one or two leftover indices are not counted.
    const std::size_t triangles = indexCount / 3;

    // At least one element, so that an empty mesh does not ask for a zero-sized buffer; the same
    // holds for the two buffers below.
    sourceVertBuffer =
        std::make_unique<ComputeBuffer>(std::max<std::size_t>(vertices.size(), 1), SOURCE_VERT_STRIDE);
    sourceVertBuffer->SetData(vertices.data(), vertices.size() * SOURCE_VERT_STRIDE);
    sourceTriBuffer =
        std::make_unique<ComputeBuffer>(std::max<std::size_t>(indexCount, 1), SOURCE_TRI_STRIDE);
    sourceTriBuffer->SetData(mesh.indices.data(), indexCount * SOURCE_TRI_STRIDE);
    // Room for three appended elements per source triangle, one for each side of a pyramid.
    drawBuffer = std::make_unique<ComputeBuffer>(std::max<std::size_t>(triangles * 3, 1), DRAW_STRIDE,
                                                 ComputeBufferType::Append);
    drawBuffer->SetCounterValue(0);
    argsBuffer = std::make_unique<ComputeBuffer>(1, ARGS_STRIDE, ComputeBufferType::IndirectArguments);
    // OpenGL's layout for an indirect array draw: vertex count, instance count, first vertex, base
    // instance. The count starts at 0, so nothing would be drawn before the kernels have filled it
    // in.
    const std::uint32_t arguments[4] = {0, 1, 0, 0};
    argsBuffer->SetData(arguments, sizeof(arguments));

    // The buffers stay the same until Release, so binding them once is enough; LateUpdate sets
    // only what changes per frame.
    pyramidKernels->SetBuffer(idPyramidKernel, "_SourceVertices", *sourceVertBuffer);
    pyramidKernels->SetBuffer(idPyramidKernel, "_SourceTriangles", *sourceTriBuffer);
    pyramidKernels->SetBuffer(idPyramidKernel, "_DrawTriangles", *drawBuffer);
    pyramidKernels->SetInt("_NumSourceTriangles", static_cast<int>(triangles));
    triToVertKernels->SetBuffer(idTriToVertKernel, "_IndirectArgsBuffer", *argsBuffer);
    if (material != nullptr) {
        material->SetBuffer("_DrawTriangles", drawBuffer.get());
    }

    const unsigned groupSize = pyramidKernels->ThreadGroupSize(idPyramidKernel).x;
    // Rounds up so that a last, partly filled group still runs: 130 triangles in groups of 64 need
    // (130 + 63) / 64 = 3 groups.
    dispatchSize = static_cast<int>((triangles + groupSize - 1) / groupSize);

    localBounds.center = (boundsMin + boundsMax) * 0.5f;
    localBounds.extents = (boundsMax - boundsMin) * 0.5f + glm::vec3(pyramidHeight * 0.5f);
}

void ProceduralPyramidRenderer::OnDisable() {
    if (initialized) {
        Release();
    }
}

void ProceduralPyramidRenderer::Release() {
    // Unbound before the buffer is destroyed, because the material can outlive it and would keep a
    // dangling pointer.
    if (material != nullptr) {
        material->SetBuffer("_DrawTriangles", nullptr);
    }
    sourceVertBuffer.reset();
    sourceTriBuffer.reset();
    drawBuffer.reset();
    argsBuffer.reset();
    pyramidKernels.reset();
    triToVertKernels.reset();
    initialized = false;
}

void ProceduralPyramidRenderer::LateUpdate() {
    if (!initialized) {
        return;
    }
    // Without this reset each frame would append after the triangles of the one before and run
    // past the buffer's capacity.
    drawBuffer->SetCounterValue(0);
    const Bounds worldBounds = TransformBounds(localBounds);

    // Swings between plus and minus `pyramidHeight`. The frequency is in radians per second, so
    // about 6.28 makes one full cycle a second.
    currentHeight =
        pyramidHeight * std::sin(animationFrequency * static_cast<float>(engine::Time::TimeSinceStart()));
    // Sent every frame, as are the world bounds above, so the pyramids follow a moving object.
    pyramidKernels->SetMatrix("_LocalToWorld", GetTransform().LocalToWorldMatrix());
    pyramidKernels->SetFloat("_PyramidHeight", currentHeight);
    engine::gl::Device& device = renderer->Device();
    device.Dispatch(*pyramidKernels, idPyramidKernel, static_cast<unsigned>(dispatchSize), 1, 1);
    // The order matters: the count exists only after the pyramid kernel has appended, and the
    // second kernel works on the arguments buffer that this copy has just written.
    ComputeBuffer::CopyCount(*drawBuffer, *argsBuffer, 0);
    device.Dispatch(*triToVertKernels, idTriToVertKernel, 1, 1, 1);

    engine::ProceduralDraw draw;
    draw.material = material.get();
    draw.boundsCenter = worldBounds.center;
    draw.boundsExtents = worldBounds.extents;
    draw.topology = engine::MeshTopology::Triangles;
    // The vertex count comes from this buffer, so none is set on the draw here.
    draw.arguments = argsBuffer.get();
    draw.argumentsOffset = 0;
    draw.layer = GetSceneObject().Layer();
    draw.castShadows = true;
    draw.receiveShadows = true;
    renderer->DrawProcedural(draw);
}

} // namespace game
