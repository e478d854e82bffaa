/*
 * Decides whether a block of bytes is a well-formed single Detour tile, before Detour gets to read
 * it. It checks the header, derives from its counts where each section must lie, and then walks
 * vertices, polygons, detail triangles and bounding-volume nodes. Later steps index the buffer by
 * what earlier ones have established, so their order matters. The first problem found comes back
 * as text, and an empty optional means that none was found.
 */
#include "engine/nav/NavTileCheck.h"

#include <cmath>
#include <cstring>
#include <vector>

#include <DetourNavMesh.h>

namespace engine {

namespace {

// Detour pads each section to a multiple of 4 bytes, so 5 becomes 8 while 8 stays 8.
constexpr std::uint64_t Align4(std::uint64_t size) {
    return (size + 3) & ~std::uint64_t{3};
}

// Far enough for any scene; near enough that squared distances between points stay finite.
constexpr float MaxCoordinate = 1.0e6f;

// Also rejects finite values beyond the coordinate limit. A count of 0 passes.
bool AllFinite(const float* values, std::uint64_t count) {
    for (std::uint64_t i = 0; i < count; ++i) {
        if (!std::isfinite(values[i]) || std::abs(values[i]) > MaxCoordinate) {
            return false;
        }
    }
    return true;
}

// Reads a record of type T at `offset`, copied so the buffer needs no alignment.
template <typename T> T At(std::span<const std::uint8_t> tile, std::uint64_t offset) {
    T value;
    std::memcpy(&value, tile.data() + offset, sizeof(T));
    return value;
}

} // namespace

std::optional<std::string> CheckNavTile(std::span<const std::uint8_t> tile) {
    const std::uint64_t headerSize = Align4(sizeof(dtMeshHeader));
    if (tile.size() < headerSize) {
        return "mesh data shorter than its header";
    }
    const auto h = At<dtMeshHeader>(tile, 0);
    if (h.magic != DT_NAVMESH_MAGIC) {
        return "mesh data has the wrong magic";
    }
    if (h.version != DT_NAVMESH_VERSION) {
        return "mesh data has Detour version " + std::to_string(h.version);
    }
    if (h.x != 0 || h.y != 0 || h.layer != 0) {
        return "mesh data is not a single tile";
    }
    // Each polygon needs its own detail mesh, hence equal counts. Off-mesh connections are not
    // accepted, so the index where their polygons would begin must equal the number of ground
    // polygons.
    if (h.polyCount <= 0 || h.vertCount < 3 || h.maxLinkCount < 1 || h.detailMeshCount != h.polyCount ||
        h.detailVertCount < 0 || h.detailTriCount < 0 || h.bvNodeCount < 0 || h.offMeshConCount != 0 ||
        h.offMeshBase != h.polyCount) {
        return "mesh data has inconsistent counts";
    }
    if (!AllFinite(h.bmin, 3) || !AllFinite(h.bmax, 3) || !std::isfinite(h.bvQuantFactor) ||
        !std::isfinite(h.walkableHeight) || !std::isfinite(h.walkableRadius) ||
        !std::isfinite(h.walkableClimb)) {
        return "mesh data has a number that is not finite";
    }
    for (int a = 0; a < 3; ++a) {
        if (h.bmin[a] > h.bmax[a]) {
            return "mesh data has empty bounds";
        }
    }
    // Sections follow each other in the order Detour lays them out. The 64-bit arithmetic keeps
    // large counts from wrapping round to a small, plausible offset.
    const std::uint64_t vertsOffset = headerSize;
    const std::uint64_t polysOffset = vertsOffset + Align4(sizeof(float) * 3 * std::uint64_t(h.vertCount));
    const std::uint64_t linksOffset = polysOffset + Align4(sizeof(dtPoly) * std::uint64_t(h.polyCount));
    const std::uint64_t detailMeshesOffset =
        linksOffset + Align4(sizeof(dtLink) * std::uint64_t(h.maxLinkCount));
    const std::uint64_t detailVertsOffset =
        detailMeshesOffset + Align4(sizeof(dtPolyDetail) * std::uint64_t(h.detailMeshCount));
    const std::uint64_t detailTrisOffset =
        detailVertsOffset + Align4(sizeof(float) * 3 * std::uint64_t(h.detailVertCount));
    const std::uint64_t bvOffset = detailTrisOffset + Align4(4 * std::uint64_t(h.detailTriCount));
    const std::uint64_t offMeshOffset = bvOffset + Align4(sizeof(dtBVNode) * std::uint64_t(h.bvNodeCount));
    // Demands an exact match. Once it holds, the sections lie inside the buffer, and the counts
    // that size the vector below are limited by the bytes really present.
    if (offMeshOffset != tile.size()) {
        return "mesh data is " + std::to_string(tile.size()) + " bytes where its counts make " +
               std::to_string(offMeshOffset);
    }

    std::vector<float> floats(static_cast<std::size_t>(h.vertCount) * 3);
    std::memcpy(floats.data(), tile.data() + vertsOffset, floats.size() * sizeof(float));
    if (!AllFinite(floats.data(), floats.size())) {
        return "mesh data has a vertex that is not finite";
    }
    // Reuses the vector for the detail vertices. There may be none, which leaves nothing to copy
    // or check.
    floats.resize(static_cast<std::size_t>(h.detailVertCount) * 3);
    std::memcpy(floats.data(), tile.data() + detailVertsOffset, floats.size() * sizeof(float));
    if (!AllFinite(floats.data(), floats.size())) {
        return "mesh data has a detail vertex that is not finite";
    }

    for (int i = 0; i < h.polyCount; ++i) {
        const auto poly = At<dtPoly>(tile, polysOffset + sizeof(dtPoly) * std::uint64_t(i));
        if (poly.getType() != DT_POLYTYPE_GROUND || poly.vertCount < 3 ||
            poly.vertCount > DT_VERTS_PER_POLYGON) {
            return "mesh data has a malformed polygon";
        }
        for (int k = 0; k < poly.vertCount; ++k) {
            if (poly.verts[k] >= h.vertCount) {
                return "mesh data has a polygon corner out of range";
            }
            // Compares each corner with those before it, which covers every pair.
            for (int j = 0; j < k; ++j) {
                if (poly.verts[j] == poly.verts[k]) {
                    return "mesh data has a polygon with a repeated corner";
                }
            }
            // Neighbours are numbered from 1, with 0 for no neighbour. In a tile of 3 polygons the
            // values 0 to 3 are valid, so the comparison is `>` here but `>=` for corners. The
            // external-link bit marks an edge shared with another tile, which a single tile cannot
            // have.
            const unsigned short nei = poly.neis[k];
            if ((nei & DT_EXT_LINK) != 0 || nei > h.polyCount) {
                return "mesh data has a polygon neighbour out of range";
            }
        }
        const auto detail =
            At<dtPolyDetail>(tile, detailMeshesOffset + sizeof(dtPolyDetail) * std::uint64_t(i));
        // Adds in 64 bits, since a base near the 32-bit limit would otherwise wrap and pass.
        if (std::uint64_t(detail.vertBase) + detail.vertCount > std::uint64_t(h.detailVertCount) ||
            std::uint64_t(detail.triBase) + detail.triCount > std::uint64_t(h.detailTriCount) ||
            detail.triCount == 0) {
            return "mesh data has a detail mesh out of range";
        }
        bool boundary = false;
        for (unsigned t = 0; t < detail.triCount; ++t) {
            // A detail triangle takes four bytes: three corner indices and one byte of edge flags.
            const std::uint8_t* tri =
                tile.data() + detailTrisOffset + 4 * (std::uint64_t(detail.triBase) + t);
            for (int c = 0; c < 3; ++c) {
                // Indices below the polygon's corner count name its own corners, and the following
                // ones name the extra detail vertices. Four corners and two extra vertices allow 0
                // to 5.
                if (tri[c] >= poly.vertCount + detail.vertCount) {
                    return "mesh data has a detail triangle corner out of range";
                }
            }
            // Detour's edge search needs three distinct corners to find an edge at all.
            if (tri[0] == tri[1] || tri[1] == tri[2] || tri[0] == tri[2]) {
                return "mesh data has a degenerate detail triangle";
            }
            // One boundary edge in any triangle of the polygon is enough, so the result builds up
            // over the whole detail mesh.
            for (int edge = 0; edge < 3; ++edge) {
                boundary = boundary || (dtGetDetailTriEdgeFlags(tri[3], edge) & DT_DETAIL_EDGE_BOUNDARY) != 0;
            }
        }
        // Detour's closest point on a polygon searches its boundary edges; it needs at least one.
        if (!boundary) {
            return "mesh data has a polygon without a boundary edge";
        }
    }

    for (int i = 0; i < h.bvNodeCount; ++i) {
        const auto node = At<dtBVNode>(tile, bvOffset + sizeof(dtBVNode) * std::uint64_t(i));
        // A leaf names a polygon; an inner node skips its subtree, always forwards.
        const std::int64_t index = node.i;
        // For an inner node, the negated index says how many nodes to skip. Among 7 nodes, node 4
        // may hold -3, which leads exactly to the end; -4 would overshoot, and 3 < 4 rejects it.
        if (index >= 0 ? index >= h.polyCount : index + h.bvNodeCount < i) {
            return "mesh data has a bounding-volume node out of range";
        }
    }
    return std::nullopt;
}

} // namespace engine
