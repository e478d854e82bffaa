/*
 * Bakes walkable ground into one Detour tile, stores and reloads that tile as bytes, and answers
 * path and nearest-point queries on it. Building and loading both end in `FromTileData`, which
 * checks the tile, gives Detour a copy and keeps the original bytes for saving. Queries then run
 * on the Detour objects held in `NavMeshNative`. They write to its node pool and scratch vectors
 * even through const methods, so one mesh serves one search at a time.
 */
#include "engine/nav/NavMesh.h"

#include "engine/core/Errors.h"
#include "engine/nav/NavGeometry.h"
#include "engine/nav/NavTileCheck.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <string>

#include <glm/common.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/mat3x3.hpp>

#include <DetourAlloc.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <Recast.h>

namespace engine {

namespace {

// Baked into the saved polygons by `Build` and required by the search filter in `FromTileData`.
// With another value here, the polygons of graphs already saved would no longer match the filter.
constexpr unsigned short WalkableFlag = 1;
// Caps both the polygon corridor and the corner list of a search. Detour cuts a longer corridor
// short, so it does not end at the target polygon and `FindPath` reports the target as
// unreachable.
constexpr int MaxPathPolygons = 512;
// Size of the search's node pool. When it runs out, Detour returns a partial path towards the
// target, which `FindPath` also turns into an error.
constexpr int MaxQueryNodes = 4096;
// The settings open the payload as 12 floats, 48 bytes, and the tile starts right after them.
// Adding a setting moves the tile and so changes the byte form that `FormatVersion` describes.
constexpr std::size_t SettingsFloats = 12;
constexpr std::size_t SettingsSize = SettingsFloats * sizeof(float);

// Takes the free function as a template argument, so the deleter holds no state. Recast objects
// are thereby released on every exit from `Build`, including a throw halfway through.
template <typename T, void (*Free)(T*)> struct Freer {
    void operator()(T* p) const { Free(p); }
};
using Heightfield = std::unique_ptr<rcHeightfield, Freer<rcHeightfield, rcFreeHeightField>>;
using CompactHeightfield =
    std::unique_ptr<rcCompactHeightfield, Freer<rcCompactHeightfield, rcFreeCompactHeightfield>>;
using ContourSet = std::unique_ptr<rcContourSet, Freer<rcContourSet, rcFreeContourSet>>;
using PolyMesh = std::unique_ptr<rcPolyMesh, Freer<rcPolyMesh, rcFreePolyMesh>>;
using PolyMeshDetail = std::unique_ptr<rcPolyMeshDetail, Freer<rcPolyMeshDetail, rcFreePolyMeshDetail>>;

// This order is the order in the file. `SettingsFromFloats` has to mirror it, or saved graphs load
// with their settings swapped.
std::array<float, SettingsFloats> SettingsToFloats(const NavBuildSettings& s) {
    return {s.cellSize,      s.cellHeight,    s.agentRadius,          s.agentHeight,
            s.agentMaxClimb, s.agentMaxSlope, s.regionMinSize,        s.regionMergeSize,
            s.edgeMaxLength, s.edgeMaxError,  s.detailSampleDistance, s.detailSampleMaxError};
}

// Fills by position, so the order in which `NavBuildSettings` takes its values must match the
// order written by `SettingsToFloats`.
NavBuildSettings SettingsFromFloats(const std::array<float, SettingsFloats>& f) {
    return {f[0], f[1], f[2], f[3], f[4], f[5], f[6], f[7], f[8], f[9], f[10], f[11]};
}

// Works byte by byte through a table built once, on the first call. Empty input gives 0, because
// the final inversion undoes the initial one.
std::uint32_t Crc32(std::span<const std::uint8_t> bytes) {
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t i = 0; i < 256; ++i) {
            std::uint32_t c = i;
            for (int k = 0; k < 8; ++k) {
                // The reflected form of the polynomial: bits leave at the low end, so the shift
                // goes right.
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            }
            t[i] = c;
        }
        return t;
    }();
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::uint8_t b : bytes) {
        crc = table[(crc ^ b) & 0xFF] ^ (crc >> 8);
    }
    return crc ^ 0xFFFFFFFFu;
}

// Appends the low byte first whatever the machine's byte order: 0x01020304 becomes 04 03 02 01.
void PutU32(std::vector<std::uint8_t>& out, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) {
        out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    }
}

// Reads four bytes without a length check; the caller makes sure they exist. Widening before the
// shift keeps a high byte of 0x80 or more out of an int's sign bit.
std::uint32_t GetU32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

// Leaves out y, so a height difference between a point and the mesh does not count against the
// snap distance.
float HorizontalDistance(const float* a, const glm::vec3& b) {
    return std::hypot(a[0] - b.x, a[2] - b.z);
}

// Half size of the world box around a turned box.
glm::vec3 Reach(const NavGeometry::Obstacle& o) {
    // The matrix columns are the box's own axes in world space. Summing their absolute values,
    // scaled by the half extents, gives the extent per world axis: half extents (2, 1, 1) turned
    // 45 degrees about y reach 0.707 * 2 + 0.707 * 1 = 2.12 along x.
    const glm::mat3 axes = glm::mat3_cast(o.rotation);
    return glm::abs(axes[0]) * o.halfExtents.x + glm::abs(axes[1]) * o.halfExtents.y +
           glm::abs(axes[2]) * o.halfExtents.z;
}

// Passing false switches off Recast's logging and timers; failures are reported through the return
// values that `Build` checks.
class QuietContext : public rcContext {
public:
    QuietContext() : rcContext(false) {}
};

// Fills every cell whose centre lies in an obstacle's footprint with a solid, unwalkable column from the
// obstacle's bottom to its top. Rasterizing the faces alone would leave the inside hollow, and the floor
// under a box taller than an agent would count as ground.
void AddObstacleSpans(rcContext& context, const std::vector<NavGeometry::Obstacle>& obstacles,
                      const rcConfig& config, rcHeightfield& field) {
    for (const NavGeometry::Obstacle& o : obstacles) {
        const glm::vec3 reach = Reach(o);
        const glm::quat toLocal = glm::inverse(o.rotation);
        const float bottom = o.center.y - reach.y;
        const float top = o.center.y + reach.y;
        // Floors instead of truncating, so a coordinate just below the origin gives -1 and not
        // cell 0.
        const auto cell = [&](float v, float origin) {
            return static_cast<int>(std::floor((v - origin) / config.cs));
        };
        // Clamping keeps the indices inside the grid. The upper side needs it even though the
        // bounds include the obstacles, because the grid size is rounded: 10 units at cell size
        // 0.3 make 33 cells, yet the far edge falls in cell 33, one past the last.
        const int x0 = std::max(0, cell(o.center.x - reach.x, config.bmin[0]));
        const int x1 = std::min(config.width - 1, cell(o.center.x + reach.x, config.bmin[0]));
        const int z0 = std::max(0, cell(o.center.z - reach.z, config.bmin[2]));
        const int z1 = std::min(config.height - 1, cell(o.center.z + reach.z, config.bmin[2]));
        // Converts a world height to cells above the grid's floor, clamped to the range a span can
        // store.
        const auto height = [&](float y) {
            return static_cast<unsigned short>(std::clamp(
                static_cast<int>(std::floor((y - config.bmin[1]) / config.ch)), 0, RC_SPAN_MAX_HEIGHT));
        };
        const unsigned short smin = height(bottom);
        // Raising the top by one cell before flooring makes the span reach past it. With a cell
        // height of 0.5, a top at 1.2 gives floor(1.7 / 0.5) = 3, or 1.5 units; without the extra
        // cell it would stop at 1.0.
        const unsigned short smax = std::max<unsigned short>(height(top + config.ch), smin + 1);
        for (int z = z0; z <= z1; ++z) {
            for (int x = x0; x <= x1; ++x) {
                const glm::vec3 p(config.bmin[0] + (static_cast<float>(x) + 0.5f) * config.cs, o.center.y,
                                  config.bmin[2] + (static_cast<float>(z) + 0.5f) * config.cs);
                // Turned into the box's own axes, the footprint test is two comparisons. It drops
                // the corners of the larger world box: for half extents of 1 turned 45 degrees, a
                // cell at offset (1.4, 1.4) lies 1.98 along one local axis and is skipped.
                const glm::vec3 local = toLocal * (p - o.center);
                if (std::abs(local.x) <= o.halfExtents.x && std::abs(local.z) <= o.halfExtents.z) {
                    // Recast merges overlapping spans, and if their tops differ by at most the
                    // last argument, the higher area id wins. Ground therefore keeps its walkable
                    // mark where an obstacle rises no more than a climb above it.
                    rcAddSpan(&context, field, x, z, smin, smax, RC_NULL_AREA, config.walkableClimb);
                }
            }
        }
    }
}

} // namespace

// Keeps the Detour types out of the header. It owns both raw pointers, which stay null until
// `FromTileData` fills them.
struct NavMeshNative {
    dtNavMesh* mesh = nullptr;
    dtNavMeshQuery* query = nullptr;
    dtQueryFilter filter;
    // Scratch of every search, made once.
    mutable std::vector<dtPolyRef> polys = std::vector<dtPolyRef>(MaxPathPolygons);
    // Three floats per corner, x, y and z, for as many corners as the corridor may have polygons.
    mutable std::vector<float> straight = std::vector<float>(MaxPathPolygons * 3);

    // The query points into the mesh, so it goes first. Both functions accept null, which covers a
    // mesh abandoned partway through `FromTileData`.
    ~NavMeshNative() {
        dtFreeNavMeshQuery(query);
        dtFreeNavMesh(mesh);
    }
};

std::uint32_t NavMesh::Checksum(std::span<const std::uint8_t> bytes) {
    return Crc32(bytes);
}

NavMesh::NavMesh() : native(std::make_unique<NavMeshNative>()) {}

// Defined here because destroying the `unique_ptr` needs the complete `NavMeshNative`, which the
// header only declares.
NavMesh::~NavMesh() = default;

// Runs the Recast stages from triangles to voxels, regions, contours and polygons, then packs the
// result as a Detour tile. Each stage reads what earlier ones produced, so their order is fixed.
// The settings must have a cell size and cell height above zero, since lengths are divided by
// them.
std::unique_ptr<NavMesh> NavMesh::Build(const NavGeometry& geometry, const NavBuildSettings& s) {
    const int vertexCount = static_cast<int>(geometry.vertices.size() / 3);
    const int triangleCount = static_cast<int>(geometry.TriangleCount());
    if (triangleCount == 0) {
        throw InvalidOperationError("Nothing to scan: no collider on the walkable layers");
    }
    QuietContext context;
    rcConfig config{};
    config.cs = s.cellSize;
    config.ch = s.cellHeight;
    config.walkableSlopeAngle = s.agentMaxSlope;
    // Rounding goes against the agent, so it is not let through gaps it does not fit. With cells
    // of 0.3, a height of 2.0 becomes 7 cells (6.67 up), a climb of 0.4 becomes 1 (1.33 down) and
    // a radius of 0.5 becomes 2 (1.67 up).
    config.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / s.cellHeight));
    config.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / s.cellHeight));
    config.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / s.cellSize));
    config.maxEdgeLen = static_cast<int>(s.edgeMaxLength / s.cellSize);
    config.maxSimplificationError = s.edgeMaxError;
    // Region sizes are side lengths in cells, while Recast wants areas: a setting of 8 becomes 64
    // cells.
    config.minRegionArea = static_cast<int>(s.regionMinSize * s.regionMinSize);
    config.mergeRegionArea = static_cast<int>(s.regionMergeSize * s.regionMergeSize);
    config.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
    // The setting counts cells and Recast wants world units: 6 at a cell size of 0.3 samples every
    // 1.8 units. Zero turns the extra height samples off.
    config.detailSampleDist = s.detailSampleDistance < 0.9f ? 0.0f : s.cellSize * s.detailSampleDistance;
    config.detailSampleMaxError = s.cellHeight * s.detailSampleMaxError;
    const float* verts = geometry.vertices.data();
    rcCalcBounds(verts, vertexCount, config.bmin, config.bmax);
    // The bounds so far cover the ground vertices alone. Without widening, an obstacle reaching
    // past them would be cut off at the grid's edge or floor.
    for (const NavGeometry::Obstacle& o : geometry.obstacles) {
        const glm::vec3 reach = Reach(o);
        for (int a = 0; a < 3; ++a) {
            config.bmin[a] = std::min(config.bmin[a], o.center[a] - reach[a]);
            config.bmax[a] = std::max(config.bmax[a], o.center[a] + reach[a]);
        }
    }
    rcCalcGridSize(config.bmin, config.bmax, config.cs, &config.width, &config.height);

    // Ground triangles flat enough are walkable; obstacles never are.
    std::vector<unsigned char> areas(static_cast<std::size_t>(triangleCount), 0);
    rcMarkWalkableTriangles(&context, config.walkableSlopeAngle, verts, vertexCount,
                            geometry.triangles.data(), triangleCount, areas.data());
    // Recast's marking only sets triangles that are flat enough and leaves the rest as they were,
    // so clearing those the geometry rules out has to come after it.
    for (int i = 0; i < triangleCount; ++i) {
        if (geometry.walkable[static_cast<std::size_t>(i)] == 0) {
            areas[static_cast<std::size_t>(i)] = RC_NULL_AREA;
        }
    }

    const auto fail = [](const char* step) {
        throw InvalidOperationError(std::string("Navigation scan failed: ") + step);
    };
    Heightfield solid(rcAllocHeightfield());
    if (!solid || !rcCreateHeightfield(&context, *solid, config.width, config.height, config.bmin,
                                       config.bmax, config.cs, config.ch)) {
        fail("out of memory for the height field");
    }
    if (!rcRasterizeTriangles(&context, verts, vertexCount, geometry.triangles.data(), areas.data(),
                              triangleCount, *solid, config.walkableClimb)) {
        fail("rasterizing the triangles");
    }
    // Obstacles go in before the filters, so that the headroom and ledge tests take them into
    // account.
    AddObstacleSpans(context, geometry.obstacles, config, *solid);
    // This filter can make a span walkable when it sits within a climb above a walkable one. The
    // two after it only take walkability away, so they run last and also judge the spans added
    // here.
    rcFilterLowHangingWalkableObstacles(&context, config.walkableClimb, *solid);
    rcFilterLedgeSpans(&context, config.walkableHeight, config.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&context, config.walkableHeight, *solid);

    CompactHeightfield compact(rcAllocCompactHeightfield());
    if (!compact ||
        !rcBuildCompactHeightfield(&context, config.walkableHeight, config.walkableClimb, *solid, *compact)) {
        fail("building the compact height field");
    }
    // The compact field holds its own data, so the voxels can go before the later stages allocate
    // more.
    solid.reset();
    // Eroding by the agent's radius first lets the agent's centre follow a polygon edge without
    // its body entering a wall. Regions are grown from the distance field, so that comes between.
    // The border size is 0 because a single tile has no neighbours to overlap.
    if (!rcErodeWalkableArea(&context, config.walkableRadius, *compact) ||
        !rcBuildDistanceField(&context, *compact) ||
        !rcBuildRegions(&context, *compact, 0, config.minRegionArea, config.mergeRegionArea)) {
        fail("building regions");
    }
    ContourSet contours(rcAllocContourSet());
    if (!contours ||
        !rcBuildContours(&context, *compact, config.maxSimplificationError, config.maxEdgeLen, *contours)) {
        fail("tracing contours");
    }
    PolyMesh polyMesh(rcAllocPolyMesh());
    if (!polyMesh || !rcBuildPolyMesh(&context, *contours, config.maxVertsPerPoly, *polyMesh)) {
        fail("building polygons");
    }
    PolyMeshDetail detail(rcAllocPolyMeshDetail());
    // Samples surface heights from the compact field, which therefore has to live until this
    // point.
    if (!detail || !rcBuildPolyMeshDetail(&context, *polyMesh, *compact, config.detailSampleDist,
                                          config.detailSampleMaxError, *detail)) {
        fail("building the detail mesh");
    }
    // Finding no ground is not a Recast failure. Caught here, it gets its own message; further on,
    // Detour would refuse to pack an empty mesh and the error would blame packing.
    if (polyMesh->npolys == 0) {
        throw InvalidOperationError("Navigation scan found no walkable ground");
    }
    for (int i = 0; i < polyMesh->npolys; ++i) {
        polyMesh->flags[i] = polyMesh->areas[i] == RC_WALKABLE_AREA ? WalkableFlag : 0;
    }

    // Zeroed fields matter: tile position, layer and off-mesh connections stay 0, as
    // `CheckNavTile` demands.
    dtNavMeshCreateParams params{};
    params.verts = polyMesh->verts;
    params.vertCount = polyMesh->nverts;
    params.polys = polyMesh->polys;
    params.polyAreas = polyMesh->areas;
    params.polyFlags = polyMesh->flags;
    params.polyCount = polyMesh->npolys;
    params.nvp = polyMesh->nvp;
    params.detailMeshes = detail->meshes;
    params.detailVerts = detail->verts;
    params.detailVertsCount = detail->nverts;
    params.detailTris = detail->tris;
    params.detailTriCount = detail->ntris;
    // The agent's sizes go in as world units here, not as the cell counts given to Recast.
    params.walkableHeight = s.agentHeight;
    params.walkableRadius = s.agentRadius;
    params.walkableClimb = s.agentMaxClimb;
    rcVcopy(params.bmin, polyMesh->bmin);
    rcVcopy(params.bmax, polyMesh->bmax);
    params.cs = config.cs;
    params.ch = config.ch;
    params.buildBvTree = true;
    unsigned char* data = nullptr;
    int dataSize = 0;
    if (!dtCreateNavMeshData(&params, &data, &dataSize)) {
        fail("packing the mesh (too many vertices for one tile?)");
    }
    // Moves the bytes from Detour's allocator into a vector and then takes the same road as a
    // loaded file, so a fresh mesh passes the same checks.
    std::vector<std::uint8_t> tile(data, data + dataSize);
    dtFree(data);
    return FromTileData(std::move(tile), s);
}

// Shared last step of `Build` and `FromBytes`. The check comes first because Detour follows the
// counts and indices in the tile as it finds them.
std::unique_ptr<NavMesh> NavMesh::FromTileData(std::vector<std::uint8_t> tile, const NavBuildSettings& s) {
    if (const std::optional<std::string> problem = CheckNavTile(tile)) {
        throw FormatError("Navigation graph: " + *problem);
    }
    // The constructor is private, so `make_unique` cannot call it. From here on `result` owns what
    // is allocated, and a throw releases it.
    std::unique_ptr<NavMesh> result(new NavMesh());
    result->settings = s;
    result->tileData = std::move(tile);
    NavMeshNative& n = *result->native;
    n.mesh = dtAllocNavMesh();
    n.query = dtAllocNavMeshQuery();
    if (n.mesh == nullptr || n.query == nullptr) {
        throw InvalidOperationError("Navigation graph: out of memory");
    }
    // Detour owns (and writes links into) its own copy of the tile.
    const int size = static_cast<int>(result->tileData.size());
    auto* copy = static_cast<unsigned char*>(dtAlloc(static_cast<std::size_t>(size), DT_ALLOC_PERM));
    std::memcpy(copy, result->tileData.data(), result->tileData.size());
    // With this flag the mesh frees the copy itself, but only once it has accepted it. After a
    // refusal the copy still belongs to this function.
    if (dtStatusFailed(n.mesh->init(copy, size, DT_TILE_FREE_DATA))) {
        dtFree(copy);
        throw FormatError("Navigation graph: Detour refused the mesh data");
    }
    if (dtStatusFailed(n.query->init(n.mesh, MaxQueryNodes))) {
        throw InvalidOperationError("Navigation graph: cannot make the query");
    }
    n.filter.setIncludeFlags(WalkableFlag);
    n.filter.setExcludeFlags(0);
    return result;
}

// Lays out 8 bytes of magic, then version, payload size and checksum at 4 bytes each, then the
// payload. A tile of 1000 bytes gives a payload of 1048 and a file of 1068. The tile comes from
// `tileData`, free of the links Detour adds at run time.
std::vector<std::uint8_t> NavMesh::ToBytes() const {
    std::vector<std::uint8_t> payload(SettingsSize);
    const std::array<float, SettingsFloats> floats = SettingsToFloats(settings);
    std::memcpy(payload.data(), floats.data(), SettingsSize);
    payload.insert(payload.end(), tileData.begin(), tileData.end());

    std::vector<std::uint8_t> out(std::begin(Magic), std::end(Magic));
    PutU32(out, FormatVersion);
    PutU32(out, static_cast<std::uint32_t>(payload.size()));
    PutU32(out, Crc32(payload));
    out.insert(out.end(), payload.begin(), payload.end());
    return out;
}

// The checks run in the order that lets each read rely on the one before: magic, header length,
// version, payload length, checksum, settings, and finally the tile in `FromTileData`.
std::unique_ptr<NavMesh> NavMesh::FromBytes(std::span<const std::uint8_t> bytes) {
    if (bytes.size() < sizeof(Magic) || std::memcmp(bytes.data(), Magic, sizeof(Magic)) != 0) {
        throw FormatError("Not a navigation graph file (its first bytes are not the graph's magic)");
    }
    if (bytes.size() < HeaderSize) {
        throw FormatError("Navigation graph file is truncated: " + std::to_string(bytes.size()) +
                          " bytes, the header alone takes " + std::to_string(HeaderSize));
    }
    // The fields sit right behind the magic: version at 8, payload size at 12, checksum at 16.
    const std::uint32_t version = GetU32(bytes.data() + 8);
    if (version != FormatVersion) {
        throw FormatError("Navigation graph file has version " + std::to_string(version) +
                          "; this build reads " + std::to_string(FormatVersion));
    }
    const std::uint64_t payloadSize = GetU32(bytes.data() + 12);
    const std::size_t present = bytes.size() - HeaderSize;
    // The length must match exactly. A header promising 1048 bytes fails here with 1040 present,
    // and in the next test with 1050.
    if (present < payloadSize) {
        throw FormatError("Navigation graph file is truncated: " + std::to_string(present) + " of " +
                          std::to_string(payloadSize) + " payload bytes");
    }
    if (present > payloadSize) {
        throw FormatError("Navigation graph file has " + std::to_string(present - payloadSize) +
                          " bytes after its payload");
    }
    const std::span<const std::uint8_t> payload = bytes.subspan(HeaderSize);
    if (Crc32(payload) != GetU32(bytes.data() + 16)) {
        throw FormatError("Navigation graph file is damaged: its checksum does not match");
    }
    if (payload.size() < SettingsSize) {
        throw FormatError("Navigation graph file is too short for its settings");
    }
    std::array<float, SettingsFloats> floats{};
    std::memcpy(floats.data(), payload.data(), SettingsSize);
    // A finished mesh still uses its settings: the agent height and cell size shape the search
    // boxes. NaN, infinite and negative values are therefore refused here.
    for (float f : floats) {
        if (!std::isfinite(f) || f < 0.0f) {
            throw FormatError("Navigation graph file has an invalid setting");
        }
    }
    const std::span<const std::uint8_t> tile = payload.subspan(SettingsSize);
    return FromTileData(std::vector<std::uint8_t>(tile.begin(), tile.end()), SettingsFromFloats(floats));
}

// Snaps both ends onto the mesh, finds the corridor of polygons between them, then pulls it tight
// into corner points. Corners are added only after the last check, so `vectorPath` is empty on
// failure.
bool NavMesh::FindPath(const glm::vec3& start, const glm::vec3& end, NavPath& outPath,
                       float maxSnapDistance) const {
    outPath.Reset();
    outPath.startPoint = start;
    outPath.endPoint = end;
    const auto failWith = [&outPath](const char* text) {
        outPath.error = true;
        outPath.errorLog = text;
        return false;
    };
    const NavMeshNative& n = *native;
    // The height tolerance does not depend on the snap distance: an agent 2 units tall searches 4
    // units up and 4 down.
    const float extents[3] = {maxSnapDistance, settings.agentHeight * 2.0f, maxSnapDistance};
    dtPolyRef startRef = 0;
    dtPolyRef endRef = 0;
    float startOnMesh[3];
    float endOnMesh[3];
    n.query->findNearestPoly(&start.x, extents, &n.filter, &startRef, startOnMesh);
    // Detour reports finding nothing through a zero reference. The distance test is needed as
    // well, because the search area is a box: with a snap distance of 1, its corner lies 1.41
    // away.
    if (startRef == 0 || HorizontalDistance(startOnMesh, start) > maxSnapDistance) {
        return failWith("The start point is not on walkable ground");
    }
    n.query->findNearestPoly(&end.x, extents, &n.filter, &endRef, endOnMesh);
    if (endRef == 0 || HorizontalDistance(endOnMesh, end) > maxSnapDistance) {
        return failWith("The target point is not on walkable ground");
    }
    int polyCount = 0;
    const dtStatus status = n.query->findPath(startRef, endRef, startOnMesh, endOnMesh, &n.filter,
                                              n.polys.data(), &polyCount, MaxPathPolygons);
    if (dtStatusFailed(status) || polyCount == 0) {
        return failWith("The path search failed");
    }
    // When the target is cut off, Detour still reports success, with a path to the polygon it got
    // closest from. Only the last polygon tells the two cases apart.
    if (n.polys[static_cast<std::size_t>(polyCount - 1)] != endRef) {
        return failWith("The target cannot be reached from the start");
    }
    int cornerCount = 0;
    if (dtStatusFailed(n.query->findStraightPath(startOnMesh, endOnMesh, n.polys.data(), polyCount,
                                                 n.straight.data(), nullptr, nullptr, &cornerCount,
                                                 MaxPathPolygons))) {
        return failWith("The path search failed");
    }
    for (int i = 0; i < cornerCount; ++i) {
        const float* p = &n.straight[static_cast<std::size_t>(i) * 3];
        outPath.vectorPath.emplace_back(p[0], p[1], p[2]);
    }
    return true;
}

// Hands the vectors to Detour as three consecutive floats. There is no round distance check as in
// `FindPath`, so a point in the box's corner counts.
std::optional<glm::vec3> NavMesh::NearestWalkable(const glm::vec3& point,
                                                  const glm::vec3& halfExtents) const {
    dtPolyRef ref = 0;
    float nearest[3];
    native->query->findNearestPoly(&point.x, &halfExtents.x, &native->filter, &ref, nearest);
    if (ref == 0) {
        return std::nullopt;
    }
    return glm::vec3(nearest[0], nearest[1], nearest[2]);
}

std::optional<glm::vec3> NavMesh::NearestWalkable(const glm::vec3& point) const {
    const NavMeshInfo info = Info();
    const glm::vec3 size = info.boundsMax - info.boundsMin;
    // Twice the mesh's longest side, and at least 2. A 10 by 1 by 30 mesh gives 60; a point
    // farther away than the box of that half size reaches gets no answer.
    const float reach = std::max({size.x, size.y, size.z, 1.0f}) * 2.0f;
    // Widening boxes: the first that holds a polygon gives the nearest point within it.
    for (float half = settings.cellSize * 4.0f;; half *= 2.0f) {
        // The cap makes the last round search exactly `reach`. With a cell size of 0.3 and a reach
        // of 60, the half sizes are 1.2, 2.4, 4.8, 9.6, 19.2, 38.4 and 60.
        const float r = std::min(half, reach);
        if (std::optional<glm::vec3> found =
                NearestWalkable(point, glm::vec3(r, std::max(r, settings.agentHeight * 2.0f), r))) {
            return found;
        }
        if (r >= reach) {
            return std::nullopt;
        }
    }
}

NavMeshInfo NavMesh::Info() const {
    NavMeshInfo info;
    // The cast selects Detour's public const overload; the non-const one is private. Index 0 is
    // enough because the mesh is made from a single tile.
    const dtMeshTile* tile = static_cast<const dtNavMesh*>(native->mesh)->getTile(0);
    if (tile == nullptr || tile->header == nullptr) {
        return info;
    }
    info.polygons = tile->header->polyCount;
    info.vertices = tile->header->vertCount;
    info.detailTriangles = tile->header->detailTriCount;
    info.boundsMin = glm::vec3(tile->header->bmin[0], tile->header->bmin[1], tile->header->bmin[2]);
    info.boundsMax = glm::vec3(tile->header->bmax[0], tile->header->bmax[1], tile->header->bmax[2]);
    return info;
}

// Cuts each convex polygon into a fan around its first corner: four corners give (0, 1, 2) and (0,
// 2, 3). It uses the polygon corners and not the detail mesh, so small height changes inside a
// polygon do not show.
std::vector<glm::vec3> NavMesh::Triangles() const {
    std::vector<glm::vec3> out;
    const dtMeshTile* tile = static_cast<const dtNavMesh*>(native->mesh)->getTile(0);
    if (tile == nullptr || tile->header == nullptr) {
        return out;
    }
    const auto vertex = [tile](int i) {
        const float* v = &tile->verts[i * 3];
        return glm::vec3(v[0], v[1], v[2]);
    };
    for (int i = 0; i < tile->header->polyCount; ++i) {
        const dtPoly& poly = tile->polys[i];
        for (int k = 2; k < poly.vertCount; ++k) {
            out.push_back(vertex(poly.verts[0]));
            out.push_back(vertex(poly.verts[k - 1]));
            out.push_back(vertex(poly.verts[k]));
        }
    }
    return out;
}

} // namespace engine
