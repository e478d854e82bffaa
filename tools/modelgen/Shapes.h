#pragma once

#include "tools/modelgen/Mesh.h"

#include <cstdint>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

// Mesh builders. Every shape is built about its own origin, Y up, with smooth normals where the
// surface is smooth and creases where it is not; place it with `Trs` or `Along` and `Mesh::Append`.
namespace modelgen {

/// Linear RGBA from an sRGB colour written 0xRRGGBB.
glm::vec4 Srgb(std::uint32_t rgb, float alpha = 1.0f);
/// Rotation from Euler angles in degrees, applied Y then X then Z (yaw, pitch, roll).
glm::quat Euler(const glm::vec3& degrees);
/// Translation, rotation (Euler degrees, see `Euler`) and scale as one matrix.
glm::mat4 Trs(const glm::vec3& translation, const glm::vec3& degrees = glm::vec3(0.0f),
              const glm::vec3& scale = glm::vec3(1.0f));
/// Maps the segment from the origin to (0, 1, 0) onto `from` → `to` (for shapes built along Y).
glm::mat4 Along(const glm::vec3& from, const glm::vec3& to);

/// Surface of revolution about Y of `profile` points (radius, y). Walking the profile, the outside
/// is on the right (bottom to top for a closed body). A repeated point makes a crease.
Mesh Lathe(const std::vector<glm::vec2>& profile, int segments, const glm::vec4& color);
/// Sphere about the origin.
Mesh Sphere(float radius, const glm::vec4& color, int segments = 16, int rings = 10);
/// Capsule along Y from y = 0 to y = `length` (caps included).
Mesh Capsule(float radius, float length, const glm::vec4& color, int segments = 12);
/// Capped cylinder from y = 0 to y = `height`.
Mesh Cylinder(float radius, float height, const glm::vec4& color, int segments = 20);
/// Cone with its base disc at y = 0 and its tip at y = `height`.
Mesh Cone(float radius, float height, const glm::vec4& color, int segments = 20);
/// Torus in the XZ plane.
Mesh Torus(float majorRadius, float minorRadius, const glm::vec4& color, int segments = 28, int sides = 12);
/// Box centred on the origin, flat faces.
Mesh Box(const glm::vec3& size, const glm::vec4& color);
/// Rectangle facing +Y at y = 0, centred on the origin: two triangles.
Mesh Plane(const glm::vec2& size, const glm::vec4& color);
/// Flat ring facing +Y at y = 0 (a disc when `innerRadius` is 0).
Mesh Annulus(float innerRadius, float outerRadius, const glm::vec4& color, int segments = 40);
/// One twisted-balloon segment along Y from y = 0 to y = `length`: a sausage with flat sides and
/// ends pinched to a point, as where a balloon is twisted.
Mesh TwistSegment(float length, float radius, const glm::vec4& color, int segments = 10, int rows = 8);
/// A twisted balloon through `joints`: one segment between each pair, a small twist knot at each
/// inner joint.
Mesh TwistChain(const std::vector<glm::vec3>& joints, float radius, const glm::vec4& color, int segments = 10,
                int rows = 8);
/// Flat-faceted star in the XZ plane: `points` tips at `outerRadius`, notches at `innerRadius`,
/// rising to a centre `thickness` thick.
Mesh Star(int points, float outerRadius, float innerRadius, float thickness, const glm::vec4& color);
/// Flat-faceted blade along +Z with a diamond cross-section; each station is
/// (z, half width along X, half thickness along Y). The first station gets a cap.
Mesh Blade(const std::vector<glm::vec3>& stations, const glm::vec4& color);

} // namespace modelgen
