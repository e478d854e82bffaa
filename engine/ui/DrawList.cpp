/*
 * Collects a frame's UI triangles into shared vertex and index arrays, split into commands by
 * texture. The add methods append vertices, let `Use` open or extend a command, and then append
 * the indices that command covers.
 */
#include "engine/ui/DrawList.h"

#include <algorithm>
#include <cmath>

namespace engine {

void DrawList::Clear() {
    vertices.clear();
    indices.clear();
    commands.clear();
}

// Must run before the new indices are appended, because a new command takes the current index
// count as its start. Two quads in a row on one texture give a single command with `firstIndex` 0
// and `indexCount` 12.
void DrawList::Use(const UiTexture* texture, std::uint32_t newIndices) {
    if (commands.empty() || commands.back().texture != texture) {
        commands.push_back({texture, static_cast<std::uint32_t>(indices.size()), 0});
    }
    commands.back().indexCount += newIndices;
}

void DrawList::AddQuad(const UiTexture* texture, const glm::vec2 (&corners)[4], const glm::vec2 (&uvs)[4],
                       std::uint32_t color) {
    const std::size_t v = vertices.size();
    const auto base = static_cast<std::uint32_t>(v);
    vertices.resize(v + 4);
    UiVertex* out = vertices.data() + v;
    for (int i = 0; i < 4; ++i) {
        out[i] = {corners[i], uvs[i], color};
    }
    Use(texture, 6);
    const std::size_t n = indices.size();
    indices.resize(n + 6);
    std::uint32_t* index = indices.data() + n;
    index[0] = base;
    index[1] = base + 1;
    index[2] = base + 2;
    index[3] = base;
    index[4] = base + 2;
    index[5] = base + 3;
}

void DrawList::AddFan(const UiTexture* texture, const glm::vec2* points, const glm::vec2* uvs, int count,
                      std::uint32_t color) {
    if (count < 3) {
        return;
    }
    const auto base = static_cast<std::uint32_t>(vertices.size());
    for (int i = 0; i < count; ++i) {
        vertices.push_back({points[i], uvs[i], color});
    }
    // A fan of n points has n - 2 triangles: 5 points give 3 triangles and 9 indices, which the
    // loop below must match.
    Use(texture, static_cast<std::uint32_t>(count - 2) * 3);
    for (int i = 1; i + 1 < count; ++i) {
        indices.push_back(base);
        indices.push_back(base + static_cast<std::uint32_t>(i));
        indices.push_back(base + static_cast<std::uint32_t>(i + 1));
    }
}

// Red lands in the lowest byte and alpha in the highest, so opaque red is 0xFF0000FF. Components
// are clamped first, then rounded: 0.5 becomes 128.
std::uint32_t DrawList::PackColor(const glm::vec4& color) {
    auto byte = [](float v) {
        return static_cast<std::uint32_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
    };
    return byte(color.r) | (byte(color.g) << 8) | (byte(color.b) << 16) | (byte(color.a) << 24);
}

} // namespace engine
