#include "engine/ui/DrawList.h"

#include <algorithm>
#include <cmath>

namespace engine {

void DrawList::Clear() {
    vertices.clear();
    indices.clear();
    commands.clear();
}

void DrawList::Use(const UiTexture* texture, std::uint32_t newIndices) {
    if (commands.empty() || commands.back().texture != texture) {
        commands.push_back({texture, static_cast<std::uint32_t>(indices.size()), 0});
    }
    commands.back().indexCount += newIndices;
}

void DrawList::AddQuad(const UiTexture* texture, const glm::vec2 (&corners)[4], const glm::vec2 (&uvs)[4],
                       std::uint32_t color) {
    const auto base = static_cast<std::uint32_t>(vertices.size());
    for (int i = 0; i < 4; ++i) {
        vertices.push_back({corners[i], uvs[i], color});
    }
    Use(texture, 6);
    for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) {
        indices.push_back(base + i);
    }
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
    Use(texture, static_cast<std::uint32_t>(count - 2) * 3);
    for (int i = 1; i + 1 < count; ++i) {
        indices.push_back(base);
        indices.push_back(base + static_cast<std::uint32_t>(i));
        indices.push_back(base + static_cast<std::uint32_t>(i + 1));
    }
}

std::uint32_t DrawList::PackColor(const glm::vec4& color) {
    auto byte = [](float v) {
        return static_cast<std::uint32_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
    };
    return byte(color.r) | (byte(color.g) << 8) | (byte(color.b) << 16) | (byte(color.a) << 24);
}

} // namespace engine
