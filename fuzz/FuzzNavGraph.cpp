// Navigation graph files: any bytes either load or fail with a format error, and a loaded graph answers
// path and nearest-point queries. The first input byte picks the form: odd wraps the rest in a valid
// header and checksum, so the fuzzer reaches the settings and the mesh checks behind them.
#include "engine/core/Errors.h"
#include "engine/nav/NavMesh.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <span>
#include <vector>

namespace {

void PutU32(std::vector<std::uint8_t>& out, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) {
        out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    }
}

std::vector<std::uint8_t> WithHeader(std::span<const std::uint8_t> payload) {
    std::vector<std::uint8_t> out(std::begin(engine::NavMesh::Magic), std::end(engine::NavMesh::Magic));
    PutU32(out, engine::NavMesh::FormatVersion);
    PutU32(out, static_cast<std::uint32_t>(payload.size()));
    PutU32(out, engine::NavMesh::Checksum(payload));
    out.insert(out.end(), payload.begin(), payload.end());
    return out;
}

void Query(const engine::NavMesh& mesh) {
    const engine::NavMeshInfo info = mesh.Info();
    const glm::vec3 a = info.boundsMin;
    const glm::vec3 b = info.boundsMax;
    const glm::vec3 mid = (a + b) * 0.5f;
    engine::NavPath path;
    (void)mesh.FindPath(a, b, path, 1.0f);
    (void)mesh.FindPath(mid, b, path, 1.0f);
    (void)mesh.NearestWalkable(mid, glm::vec3(1.0f));
    (void)mesh.Triangles();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) {
        return 0;
    }
    const std::span<const std::uint8_t> rest(data + 1, size - 1);
    const std::vector<std::uint8_t> bytes =
        (data[0] & 1) != 0 ? WithHeader(rest) : std::vector<std::uint8_t>(rest.begin(), rest.end());
    try {
        const std::unique_ptr<engine::NavMesh> mesh = engine::NavMesh::FromBytes(bytes);
        Query(*mesh);
        if (engine::NavMesh::FromBytes(mesh->ToBytes())->ToBytes() != mesh->ToBytes()) {
            __builtin_trap();
        }
    } catch (const engine::FormatError&) {
    }
    return 0;
}
