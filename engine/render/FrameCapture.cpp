#include "engine/render/FrameCapture.h"

#include "engine/core/Log.h"
#include "engine/render/gl/Framebuffer.h"

#include <stb_image_write.h>

namespace engine {

bool WritePng(const Image& image, const std::string& path) {
    if (image.width <= 0 || image.height <= 0 ||
        image.pixels.size() !=
            static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 4) {
        Log::Error("Cannot write " + path + ": the image is empty");
        return false;
    }
    // The picture is opaque; the alpha left by blending would show through in viewers.
    std::vector<std::uint8_t> opaque = image.pixels;
    for (std::size_t i = 3; i < opaque.size(); i += 4) {
        opaque[i] = 255;
    }
    if (stbi_write_png(path.c_str(), image.width, image.height, 4, opaque.data(), image.width * 4) == 0) {
        Log::Error("Cannot write the screenshot " + path);
        return false;
    }
    return true;
}

FrameCapture::FrameCapture(gl::Framebuffer* offscreen) : offscreen(offscreen) {}

Image FrameCapture::Read(int width, int height) const {
    Image image;
    image.width = width;
    image.height = height;
    image.pixels = offscreen != nullptr ? offscreen->ReadPixels() : gl::ReadDefaultFramebuffer(width, height);
    return image;
}

void FrameCapture::Request(std::string requested) {
    path = std::move(requested);
}

void FrameCapture::WriteRequested(int width, int height) {
    if (path.empty()) {
        return;
    }
    const std::string target = std::move(path);
    path.clear();
    if (WritePng(Read(width, height), target)) {
        Log::Info("Screenshot written to " + target);
    }
}

} // namespace engine
