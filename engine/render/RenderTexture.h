#pragma once

#include "engine/core/Object.h"

#include <memory>

namespace engine {

namespace gl {
class Framebuffer;
class Texture;
} // namespace gl

/// An image a camera renders into instead of the screen, for a UI raw image to show. Hold it by
/// `std::unique_ptr` and point cameras at it; cameras keep a checked reference, so destroying it is safe.
/// Its GL storage is made on the first render and must go while the GL context lives.
class RenderTexture : public Object {
public:
    /// Takes a positive size in pixels; `samples` above 1 multisample (resolved after each render).
    RenderTexture(int width, int height, int samples = 1);
    ~RenderTexture() override;

    int Width() const { return width; }
    int Height() const { return height; }
    int Samples() const { return samples; }
    /// Changes the size; the storage is remade on the next render.
    void SetSize(int newWidth, int newHeight);

    /// The rendered colour image, or null before the first render (and in a run without GL).
    const gl::Texture* ColorTexture() const;
    /// The framebuffer to draw into, made on first use (renderer side; needs a current GL context).
    gl::Framebuffer& Target();

private:
    int width;
    int height;
    int samples;
    std::unique_ptr<gl::Framebuffer> framebuffer;
};

} // namespace engine
