#pragma once

#include "engine/render/Shaders.h"
#include "engine/render/gl/Buffer.h"
#include "engine/render/gl/Shader.h"
#include "engine/render/gl/VertexLayout.h"

#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace engine {

class Transform;
struct CachedModel;
struct RenderView;

namespace gl {
class Device;
} // namespace gl

/// Soft dark discs on the ground plane (y = 0) under a camera's shadow casters, fainter and wider the
/// higher a caster is; all in one draw, after the opaque meshes.
class BlobShadows {
public:
    explicit BlobShadows(gl::Device& device);
    BlobShadows(const BlobShadows&) = delete;
    BlobShadows& operator=(const BlobShadows&) = delete;

    /// Forgets the last camera's casters.
    void Clear();
    /// A shadow under an instance of `model` placed by `transform`.
    void AddCaster(const CachedModel& model, const Transform& transform);
    /// A shadow under a world box (centre, half extents).
    void AddBox(const glm::vec3& center, const glm::vec3& extents);
    void Draw(const RenderView& view);

private:
    struct Blob {
        glm::vec4 centerRadius;
        float strength;
    };

    void Add(const glm::vec3& position, float radius, float bottom);

    gl::Device& device;
    gl::Shader shader{BlobShadowShader.name, BlobShadowShader.vertex, BlobShadowShader.fragment};
    std::vector<Blob> blobs;
    gl::Buffer buffer{gl::BufferKind::Vertex, gl::BufferUsage::Stream};
    gl::VertexLayout layout;
};

} // namespace engine
