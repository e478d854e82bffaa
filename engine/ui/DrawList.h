#pragma once

#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

namespace engine {

struct UiTexture;

/// One vertex of the UI: a screen position in pixels (origin bottom left), a texture coordinate
/// (origin top left) and a colour as RGBA bytes.
struct UiVertex {
    glm::vec2 position;
    glm::vec2 uv;
    std::uint32_t color;
};

/// One draw: a run of indices that all sample one texture.
struct UiDrawCommand {
    const UiTexture* texture = nullptr;
    std::uint32_t firstIndex = 0;
    std::uint32_t indexCount = 0;
};

/// The UI of one frame as plain data: vertices, triangle indices and draw commands. Consecutive
/// triangles on the same texture share one command, so a canvas drawn from one atlas is one draw.
/// Capacity is kept between frames: a steady frame allocates nothing.
class DrawList {
public:
    /// Empties the list, keeping its capacity.
    void Clear();

    /// A quad from four corners (counter-clockwise from the bottom left) and their texture coordinates.
    void AddQuad(const UiTexture* texture, const glm::vec2 (&corners)[4], const glm::vec2 (&uvs)[4],
                 std::uint32_t color);
    /// A convex polygon as a fan around its first point.
    void AddFan(const UiTexture* texture, const glm::vec2* points, const glm::vec2* uvs, int count,
                std::uint32_t color);

    const std::vector<UiVertex>& Vertices() const { return vertices; }
    const std::vector<std::uint32_t>& Indices() const { return indices; }
    const std::vector<UiDrawCommand>& Commands() const { return commands; }

    /// RGBA bytes of a colour with components 0 to 1.
    static std::uint32_t PackColor(const glm::vec4& color);

private:
    void Use(const UiTexture* texture, std::uint32_t newIndices);

    std::vector<UiVertex> vertices;
    std::vector<std::uint32_t> indices;
    std::vector<UiDrawCommand> commands;
};

} // namespace engine
