#pragma once

namespace engine {

/// GLSL sources of the renderer's programs, kept in the code so a build always has them.
struct ShaderSource {
    const char* name;
    const char* vertex;
    const char* fragment;
};

/// Models: per-vertex position, normal, colour; per-instance matrix, tint, flash. Lit, unlit, transparent.
extern const ShaderSource MeshShader;
/// The same inputs and lighting, worked out per vertex: for instances small on screen and for materials
/// whose light varies little across a face, where per-pixel shading costs much and shows little.
extern const ShaderSource MeshVertexLitShader;
/// Soft dark discs on the ground under shadow casters.
extern const ShaderSource BlobShadowShader;
/// Camera-facing particle billboards.
extern const ShaderSource ParticleShader;
/// Trail ribbons built on the CPU.
extern const ShaderSource TrailShader;

} // namespace engine
