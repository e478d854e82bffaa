/*
 * Builds coloured triangle meshes from a few sizes, plus the colour and matrix helpers used to
 * place them. Round shapes compute a profile of (radius, y) points and pass it to `Lathe`, which
 * spins it about Y, works out normals and emits a grid of vertices. Flat shapes go through
 * `AddFacet`, which gives each face its own vertices and one normal. The direction in which a
 * profile is walked decides its outside, so reversing the points turns the surface inside out.
 */
#include "tools/modelgen/Shapes.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

namespace modelgen {

namespace {

constexpr float Pi = std::numbers::pi_v<float>;

// The standard sRGB decoding curve: linear near black, a power above. Byte 0x80 is 0.502 and
// becomes about 0.216.
float SrgbToLinear(float value) {
    return value <= 0.04045f ? value / 12.92f : std::pow((value + 0.055f) / 1.055f, 2.4f);
}

// Outward normal of the profile segment a → b (outside on the right when walking it).
glm::vec2 SegmentNormal(const glm::vec2& a, const glm::vec2& b) {
    const glm::vec2 d = b - a;
    const float length = glm::length(d);
    return length > 1e-7f ? glm::vec2(d.y, -d.x) / length : glm::vec2(0.0f);
}

// A flat quad or triangle with its own vertices, so that it keeps a face normal.
void AddFacet(Mesh& mesh, const std::vector<glm::vec3>& corners, const glm::vec3& outward,
              const glm::vec4& color) {
    glm::vec3 normal = glm::cross(corners[1] - corners[0], corners[2] - corners[0]);
    // When the first two corners of a quad coincide, its first triangle has no area and so no
    // normal; the second triangle supplies it instead.
    if (glm::dot(normal, normal) < 1e-16f && corners.size() == 4) {
        normal = glm::cross(corners[2] - corners[0], corners[3] - corners[0]);
    }
    if (glm::dot(normal, outward) < 0.0f) {
        normal = -normal;
    }
    std::vector<std::uint32_t> ids;
    for (const glm::vec3& corner : corners) {
        ids.push_back(mesh.AddVertex(corner, normal, color));
    }
    // A fan from the first corner: a quad becomes 0-1-2 and 0-2-3, so the corners must go round a
    // convex outline in order.
    for (std::size_t i = 1; i + 1 < ids.size(); ++i) {
        mesh.AddTriangle(ids[0], ids[i], ids[i + 1]);
    }
}

} // namespace

glm::vec4 Srgb(std::uint32_t rgb, float alpha) {
    const auto channel = [rgb](int shift) {
        return SrgbToLinear(static_cast<float>((rgb >> shift) & 0xFFu) / 255.0f);
    };
    return {channel(16), channel(8), channel(0), alpha};
}

glm::quat Euler(const glm::vec3& degrees) {
    const glm::vec3 radians = glm::radians(degrees);
    // On a vector the product works from right to left: roll about Z acts first, then pitch about
    // X, then yaw about Y.
    return glm::angleAxis(radians.y, glm::vec3(0, 1, 0)) * glm::angleAxis(radians.x, glm::vec3(1, 0, 0)) *
           glm::angleAxis(radians.z, glm::vec3(0, 0, 1));
}

glm::mat4 Trs(const glm::vec3& translation, const glm::vec3& degrees, const glm::vec3& scale) {
    return glm::translate(glm::mat4(1.0f), translation) * glm::toMat4(Euler(degrees)) *
           glm::scale(glm::mat4(1.0f), scale);
}

glm::mat4 Along(const glm::vec3& from, const glm::vec3& to) {
    const glm::vec3 d = to - from;
    const float length = glm::length(d);
    // `from` and `to` must differ, as the direction is divided by their distance. Only Y is
    // scaled, so a shape of unit height keeps its radius: from the origin to (0, 0, 2), the point
    // (0, 0.5, 0) lands on (0, 0, 1).
    const glm::quat turn = glm::rotation(glm::vec3(0, 1, 0), d / length);
    return glm::translate(glm::mat4(1.0f), from) * glm::toMat4(turn) *
           glm::scale(glm::mat4(1.0f), glm::vec3(1.0f, length, 1.0f));
}

Mesh Lathe(const std::vector<glm::vec2>& profile, int segments, const glm::vec4& color) {
    Mesh mesh;
    const std::size_t rows = profile.size();
    std::vector<glm::vec2> normals(rows);
    for (std::size_t i = 0; i < rows; ++i) {
        glm::vec2 sum(0.0f);
        if (i > 0) {
            sum += SegmentNormal(profile[i - 1], profile[i]);
        }
        if (i + 1 < rows) {
            sum += SegmentNormal(profile[i], profile[i + 1]);
        }
        // A repeated point is a crease: each copy takes the normal of its own side only.
        if (i > 0 && i + 1 < rows && profile[i] == profile[i + 1]) {
            sum = SegmentNormal(profile[i - 1], profile[i]);
        } else if (i > 0 && profile[i] == profile[i - 1] && i + 1 < rows) {
            sum = SegmentNormal(profile[i], profile[i + 1]);
        }
        // On the axis a slanted normal would point a different way in every column, so a pole gets
        // straight up or down, by the side its segments face.
        if (profile[i].x <= 1e-6f) {
            sum = glm::vec2(0.0f, sum.y >= 0.0f ? 1.0f : -1.0f);
        }
        normals[i] = glm::length(sum) > 0.0f ? glm::normalize(sum) : glm::vec2(0.0f, 1.0f);
    }
    const auto columns = static_cast<std::uint32_t>(segments + 1);
    for (std::size_t i = 0; i < rows; ++i) {
        for (int j = 0; j <= segments; ++j) {
            // The modulo gives the last column the angle of the first, so both sides of the seam
            // have identical coordinates and no crack opens. `segments` must not be 0.
            const float angle = 2.0f * Pi * static_cast<float>(j % segments) / static_cast<float>(segments);
            const float c = std::cos(angle);
            const float s = std::sin(angle);
            mesh.AddVertex({profile[i].x * c, profile[i].y, profile[i].x * s},
                           {normals[i].x * c, normals[i].y, normals[i].x * s}, color);
        }
    }
    for (std::uint32_t i = 0; i + 1 < rows; ++i) {
        for (std::uint32_t j = 0; j < static_cast<std::uint32_t>(segments); ++j) {
            // One grid cell: a and b lie in row i, c and d in the next row. The order a, c, b runs
            // counter-clockwise seen from outside. In a row on the axis all columns coincide, so
            // one triangle of the cell has no area.
            const std::uint32_t a = i * columns + j;
            const std::uint32_t b = a + 1;
            const std::uint32_t c = a + columns;
            const std::uint32_t d = c + 1;
            mesh.AddTriangle(a, c, b);
            mesh.AddTriangle(b, c, d);
        }
    }
    return mesh;
}

Mesh Sphere(float radius, const glm::vec4& color, int segments, int rings) {
    std::vector<glm::vec2> profile;
    for (int i = 0; i <= rings; ++i) {
        const float angle = -Pi / 2.0f + Pi * static_cast<float>(i) / static_cast<float>(rings);
        profile.emplace_back(i == 0 || i == rings ? 0.0f : radius * std::cos(angle),
                             radius * std::sin(angle));
    }
    return Lathe(profile, segments, color);
}

Mesh Capsule(float radius, float length, const glm::vec4& color, int segments) {
    // A `length` under two radii leaves no straight part, and the result is a sphere two radii
    // tall. With length 0.17 and radius 0.022, 0.126 stays straight.
    const float straight = std::max(0.0f, length - 2.0f * radius);
    std::vector<glm::vec2> profile;
    const int capRings = std::max(3, segments / 4);
    for (int i = 0; i <= capRings; ++i) {
        const float angle = -Pi / 2.0f + Pi / 2.0f * static_cast<float>(i) / static_cast<float>(capRings);
        profile.emplace_back(i == 0 ? 0.0f : radius * std::cos(angle), radius + radius * std::sin(angle));
    }
    for (int i = 0; i <= capRings; ++i) {
        const float angle = Pi / 2.0f * static_cast<float>(i) / static_cast<float>(capRings);
        profile.emplace_back(i == capRings ? 0.0f : radius * std::cos(angle),
                             radius + straight + radius * std::sin(angle));
    }
    return Lathe(profile, segments, color);
}

Mesh Cylinder(float radius, float height, const glm::vec4& color, int segments) {
    // The doubled rim points are creases: the caps keep flat normals and the side radial ones.
    return Lathe(
        {{0.0f, 0.0f}, {radius, 0.0f}, {radius, 0.0f}, {radius, height}, {radius, height}, {0.0f, height}},
        segments, color);
}

Mesh Cone(float radius, float height, const glm::vec4& color, int segments) {
    return Lathe({{0.0f, 0.0f}, {radius, 0.0f}, {radius, 0.0f}, {0.0f, height}}, segments, color);
}

Mesh Torus(float majorRadius, float minorRadius, const glm::vec4& color, int segments, int sides) {
    std::vector<glm::vec2> profile;
    for (int i = 0; i <= sides; ++i) {
        const float angle =
            -Pi / 2.0f + 2.0f * Pi * static_cast<float>(i % sides) / static_cast<float>(sides);
        // `majorRadius` must exceed `minorRadius`, or points reach the axis, where `Lathe`
        // replaces their normals.
        profile.emplace_back(majorRadius + minorRadius * std::cos(angle), minorRadius * std::sin(angle));
    }
    // Close the loop smoothly: the first and last points share a normal.
    Mesh mesh = Lathe(profile, segments, color);
    // `Lathe` sees an open line, so the first row knows only the first segment and the last row
    // only the last one. With 12 sides their normals point at -75 and -105 degrees, and the
    // average is straight down. The indexing relies on `Lathe` storing `segments` + 1 vertices per
    // row.
    const auto columns = static_cast<std::size_t>(segments + 1);
    for (std::size_t j = 0; j < columns; ++j) {
        const std::size_t last = static_cast<std::size_t>(sides) * columns + j;
        const glm::vec3 shared = glm::normalize(mesh.normals[j] + mesh.normals[last]);
        mesh.normals[j] = shared;
        mesh.normals[last] = shared;
    }
    return mesh;
}

Mesh Box(const glm::vec3& size, const glm::vec4& color) {
    Mesh mesh;
    const glm::vec3 h = size * 0.5f;
    for (int axis = 0; axis < 3; ++axis) {
        for (const float sign : {-1.0f, 1.0f}) {
            glm::vec3 normal(0.0f);
            normal[axis] = sign;
            const int u = (axis + 1) % 3;
            const int v = (axis + 2) % 3;
            std::vector<glm::vec3> corners;
            for (const auto& [su, sv] :
                 {std::pair{-1.0f, -1.0f}, {1.0f, -1.0f}, {1.0f, 1.0f}, {-1.0f, 1.0f}}) {
                glm::vec3 corner(0.0f);
                corner[axis] = sign * h[axis];
                corner[u] = su * h[u];
                corner[v] = sv * h[v];
                corners.push_back(corner);
            }
            AddFacet(mesh, corners, normal, color);
        }
    }
    return mesh;
}

Mesh Plane(const glm::vec2& size, const glm::vec4& color) {
    Mesh mesh;
    const glm::vec2 h = size * 0.5f;
    AddFacet(mesh, {{-h.x, 0.0f, -h.y}, {h.x, 0.0f, -h.y}, {h.x, 0.0f, h.y}, {-h.x, 0.0f, h.y}},
             {0.0f, 1.0f, 0.0f}, color);
    return mesh;
}

Mesh Annulus(float innerRadius, float outerRadius, const glm::vec4& color, int segments) {
    // Walked inwards so that the outside is up; the opposite order would make it face down.
    return Lathe({{outerRadius, 0.0f}, {innerRadius, 0.0f}}, segments, color);
}

Mesh TwistSegment(float length, float radius, const glm::vec4& color, int segments, int rows) {
    // A superellipse: flat sides like an inflated tube, rounded ends closing to the twist.
    constexpr float power = 3.0f;
    std::vector<glm::vec2> profile;
    for (int i = 0; i <= rows; ++i) {
        const float u = -1.0f + 2.0f * static_cast<float>(i) / static_cast<float>(rows);
        // Rows crowd towards the ends, where the curvature is.
        const float v = std::sin(u * Pi / 2.0f);
        // With 8 rows, the first row in from an end has |v| = 0.924: it lies 3.8% along the length
        // and already has 60% of the radius. The ends are set to exactly 0 because the cube root
        // magnifies rounding: 1e-7 would become about 0.005.
        const float r =
            i == 0 || i == rows ? 0.0f : radius * std::pow(1.0f - std::pow(std::abs(v), power), 1.0f / power);
        profile.emplace_back(r, (v + 1.0f) * 0.5f * length);
    }
    return Lathe(profile, segments, color);
}

Mesh TwistChain(const std::vector<glm::vec3>& joints, float radius, const glm::vec4& color, int segments,
                int rows) {
    Mesh mesh;
    for (std::size_t i = 0; i + 1 < joints.size(); ++i) {
        // Neighbouring joints must differ, since the direction is divided by this length. The
        // segment is built at its real length, so its matrix only turns and moves it.
        const float length = glm::length(joints[i + 1] - joints[i]);
        const Mesh segment = TwistSegment(length, radius, color, segments, rows);
        const glm::vec3 d = (joints[i + 1] - joints[i]) / length;
        mesh.Append(segment, glm::translate(glm::mat4(1.0f), joints[i]) *
                                 glm::toMat4(glm::rotation(glm::vec3(0, 1, 0), d)));
        // Segments pinch to a point where they meet, and the knot covers that neck. Four joints
        // give three segments and two knots; fewer than two give an empty mesh.
        if (i > 0) {
            mesh.Append(Sphere(radius * 0.28f, color, 6, 3), glm::translate(glm::mat4(1.0f), joints[i]));
        }
    }
    return mesh;
}

Mesh Star(int points, float outerRadius, float innerRadius, float thickness, const glm::vec4& color) {
    Mesh mesh;
    const int corners = points * 2;
    for (int i = 0; i < corners; ++i) {
        const auto corner = [&](int k) {
            const float angle = 2.0f * Pi * static_cast<float>(k % corners) / static_cast<float>(corners);
            // Even corners are tips and odd ones notches; the modulo in the angle brings the last
            // corner back onto the first.
            const float r = k % 2 == 0 ? outerRadius : innerRadius;
            return glm::vec3(r * std::sin(angle), 0.0f, r * std::cos(angle));
        };
        const glm::vec3 a = corner(i);
        const glm::vec3 b = corner(i + 1);
        // Only the centre is raised, by half the thickness each way, so the two sides meet in a
        // sharp edge at y = 0.
        AddFacet(mesh, {glm::vec3(0.0f, thickness / 2.0f, 0.0f), a, b}, {0, 1, 0}, color);
        AddFacet(mesh, {glm::vec3(0.0f, -thickness / 2.0f, 0.0f), a, b}, {0, -1, 0}, color);
    }
    return mesh;
}

Mesh Blade(const std::vector<glm::vec3>& stations, const glm::vec4& color) {
    Mesh mesh;
    const auto ring = [](const glm::vec3& s) {
        return std::vector<glm::vec3>{
            {-s.y, 0.0f, s.x}, {0.0f, s.z, s.x}, {s.y, 0.0f, s.x}, {0.0f, -s.z, s.x}};
    };
    for (std::size_t i = 0; i + 1 < stations.size(); ++i) {
        const std::vector<glm::vec3> a = ring(stations[i]);
        const std::vector<glm::vec3> b = ring(stations[i + 1]);
        for (int k = 0; k < 4; ++k) {
            const int n = (k + 1) % 4;
            // The middle of the quad minus the axis point at the same z, which leaves a purely
            // sideways direction.
            const glm::vec3 outward = (a[k] + a[n] + b[k] + b[n]) * 0.25f -
                                      glm::vec3(0.0f, 0.0f, (stations[i].x + stations[i + 1].x) * 0.5f);
            AddFacet(mesh, {a[k], a[n], b[n], b[k]}, outward, color);
        }
    }
    // Only the first station is capped, so a closed blade needs a last station of zero width and
    // thickness, where the quads shrink to triangles.
    if (!stations.empty()) {
        AddFacet(mesh, ring(stations.front()), {0.0f, 0.0f, -1.0f}, color);
    }
    return mesh;
}

} // namespace modelgen
