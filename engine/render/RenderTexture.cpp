/*
 * Holds the size of an off-screen image and makes its framebuffer lazily: a new size drops the old
 * framebuffer, and the next Target call builds one from the current values.
 */
#include "engine/render/RenderTexture.h"

#include "engine/core/Errors.h"
#include "engine/render/gl/Framebuffer.h"

namespace engine {

namespace {

void RequireSize(int width, int height) {
    if (width <= 0 || height <= 0) {
        throw ArgumentOutOfRangeError("A render texture needs a positive size.",
                                      width <= 0 ? "width" : "height");
    }
}

} // namespace

RenderTexture::RenderTexture(int width, int height, int samples)
    : width(width), height(height), samples(samples) {
    RequireSize(width, height);
}

RenderTexture::~RenderTexture() = default;

void RenderTexture::SetSize(int newWidth, int newHeight) {
    // Checked before anything changes, so a bad size throws and leaves the old image as it was.
    RequireSize(newWidth, newHeight);
    // Setting the same size keeps the framebuffer and its picture; a real change makes
    // ColorTexture null until Target is called.
    if (newWidth != width || newHeight != height) {
        width = newWidth;
        height = newHeight;
        framebuffer.reset();
    }
}

const gl::Texture* RenderTexture::ColorTexture() const {
    return framebuffer ? &framebuffer->ColorTexture() : nullptr;
}

gl::Framebuffer& RenderTexture::Target() {
    if (!framebuffer) {
        framebuffer = std::make_unique<gl::Framebuffer>(
            gl::FramebufferDesc{.width = width, .height = height, .samples = samples, .depth = true});
    }
    return *framebuffer;
}

} // namespace engine
