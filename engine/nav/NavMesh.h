#pragma once

#include "engine/nav/NavBuildSettings.h"
#include "engine/nav/NavPath.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include <glm/vec3.hpp>

namespace engine {

struct NavGeometry;
struct NavMeshNative;

/// Counts and extent of a navigation mesh, for tools and logs.
struct NavMeshInfo {
    int polygons = 0;
    int vertices = 0;
    int detailTriangles = 0;
    glm::vec3 boundsMin{0.0f};
    glm::vec3 boundsMax{0.0f};
};

/// A navigation mesh over walkable ground (Recast builds it, Detour searches it): paths between points,
/// nearest walkable points, and a byte form with a versioned header and a checksum. Searches reuse
/// buffers made once, so a query allocates nothing but the growth of the caller's path.
class NavMesh {
public:
    /// First bytes of every graph file.
    static constexpr char Magic[8] = {'P', 'O', 'P', 'N', 'A', 'V', 'M', '1'};
    /// Version of the byte form written by `ToBytes`.
    static constexpr std::uint32_t FormatVersion = 1;
    /// Size of the header before the checksummed payload.
    static constexpr std::size_t HeaderSize = 20;

    /// CRC-32 (the zlib polynomial) of `bytes`, as the header stores it for the payload.
    static std::uint32_t Checksum(std::span<const std::uint8_t> bytes);

    ~NavMesh();
    NavMesh(const NavMesh&) = delete;
    NavMesh& operator=(const NavMesh&) = delete;

    /// Builds a mesh from `geometry`; throws `InvalidOperationError` when no walkable ground results.
    static std::unique_ptr<NavMesh> Build(const NavGeometry& geometry, const NavBuildSettings& settings);
    /// Reads the byte form; a truncated, damaged or foreign file throws `FormatError` saying what is wrong.
    static std::unique_ptr<NavMesh> FromBytes(std::span<const std::uint8_t> bytes);
    /// The byte form: header (magic, version, payload size, CRC-32 of the payload), then the settings
    /// and the mesh.
    std::vector<std::uint8_t> ToBytes() const;

    /// Fills `outPath` with the corners of the shortest path from `start` to `end`, or sets its error.
    /// An end farther than `maxSnapDistance` on the ground plane from any walkable point is an error, as
    /// is a target the start cannot reach. Returns whether a path was found.
    bool FindPath(const glm::vec3& start, const glm::vec3& end, NavPath& outPath,
                  float maxSnapDistance) const;
    /// The walkable point nearest to `point` within a box of `halfExtents` around it, if any.
    std::optional<glm::vec3> NearestWalkable(const glm::vec3& point, const glm::vec3& halfExtents) const;
    /// The walkable point nearest to `point`, searching ever wider boxes up to the mesh's size.
    std::optional<glm::vec3> NearestWalkable(const glm::vec3& point) const;

    const NavBuildSettings& Settings() const { return settings; }
    NavMeshInfo Info() const;
    /// Every polygon outline, as triangles in a flat x, y, z list (for drawing the mesh).
    std::vector<glm::vec3> Triangles() const;

private:
    NavMesh();
    static std::unique_ptr<NavMesh> FromTileData(std::vector<std::uint8_t> tile,
                                                 const NavBuildSettings& settings);

    NavBuildSettings settings;
    // The tile as built: Detour writes links into its own copy, this one stays as saved.
    std::vector<std::uint8_t> tileData;
    std::unique_ptr<NavMeshNative> native;
};

} // namespace engine
