#pragma once

#include "engine/core/Subsystem.h"

#include <cstdint>
#include <memory>
#include <unordered_map>

namespace engine {

class DrawList;
class Renderer;
struct UiTexture;

namespace gl {
class Buffer;
class Shader;
class Texture;
class VertexLayout;
} // namespace gl

/// Draws the UI over the 3D scene: each frame it has the UI build its draw list and draws it into the
/// renderer's main target with one draw per command. Add it after the `Renderer`, so it draws after
/// the scene. Atlas pages are uploaded when they change.
class UiRenderer : public Subsystem {
public:
    explicit UiRenderer(Renderer& renderer);
    ~UiRenderer() override;
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    void RenderUI() override;

    /// Draws `drawList` (laid out for a `screenWidth` x `screenHeight` screen) over the main target.
    void Draw(const DrawList& drawList, int screenWidth, int screenHeight);
    /// Draw calls of the last frame.
    int DrawCalls() const { return drawCalls; }

private:
    const gl::Texture& TextureFor(const UiTexture& texture);

    struct PageTexture {
        std::unique_ptr<gl::Texture> texture;
        std::uint64_t revision = 0;
    };

    Renderer& renderer;
    std::unique_ptr<gl::Shader> shader;
    std::unique_ptr<gl::Buffer> vertices;
    std::unique_ptr<gl::Buffer> indices;
    std::unique_ptr<gl::VertexLayout> layout;
    std::unordered_map<std::uint32_t, PageTexture> pages;
    int drawCalls = 0;
};

} // namespace engine
