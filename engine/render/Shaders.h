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
/// Soft dark discs on the ground under shadow casters.
extern const ShaderSource BlobShadowShader;
/// Camera-facing particle billboards.
extern const ShaderSource ParticleShader;
/// Trail ribbons built on the CPU.
extern const ShaderSource TrailShader;

} // namespace engine
