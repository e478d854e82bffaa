#pragma once

#include "engine/render/gl/Texture.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace engine::gl {

/// What a framebuffer holds.
struct FramebufferDesc {
    int width = 1;
    int height = 1;
    /// Multisampling: 1 draws straight into the colour texture; more draws into multisampled storage
    /// that `Resolve` averages into it; at most what the driver offers.
    int samples = 1;
    bool depth = true;
};

/// An offscreen target: a colour texture (which other draws may sample) and a depth buffer.
class Framebuffer {
public:
    explicit Framebuffer(const FramebufferDesc& desc);
    ~Framebuffer();
    Framebuffer(const Framebuffer&) = delete;
    Framebuffer& operator=(const Framebuffer&) = delete;

    int Width() const { return desc.width; }
    int Height() const { return desc.height; }
    int Samples() const { return desc.samples; }
    /// The id draws bind (the multisampled one when multisampling).
    unsigned Id() const { return drawId; }
    /// The colour texture, current after `Resolve`.
    const Texture& ColorTexture() const { return *color; }

    /// Averages the multisampled image into the colour texture (nothing to do without multisampling).
    void Resolve();
    /// The colour image as RGBA bytes, top row first (resolving first).
    std::vector<std::uint8_t> ReadPixels();

private:
    FramebufferDesc desc;
    std::unique_ptr<Texture> color;
    unsigned drawId = 0;
    unsigned resolveId = 0;
    unsigned colorSamples = 0;
    unsigned depthBuffer = 0;
};

/// Reads the window's back buffer as RGBA bytes, top row first.
std::vector<std::uint8_t> ReadDefaultFramebuffer(int width, int height);

} // namespace engine::gl
