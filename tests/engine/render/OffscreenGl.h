#pragma once

#include "engine/render/gl/Context.h"
#include "engine/render/gl/Device.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine::test {

/// A real GL context without a display (Mesa through SDL's offscreen driver when there is none).
class OffscreenGlTest : public ::testing::Test {
protected:
    void SetUp() override {
        context = std::make_unique<gl::OffscreenContext>();
        device = std::make_unique<gl::Device>();
    }
    void TearDown() override {
        device.reset();
        context.reset();
    }

    std::unique_ptr<gl::OffscreenContext> context;
    std::unique_ptr<gl::Device> device;
};

/// One RGBA pixel of a top-row-first image.
struct Rgba {
    int r, g, b, a;
};

inline Rgba PixelAt(const std::vector<std::uint8_t>& pixels, int width, int x, int y) {
    const std::size_t i =
        (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4;
    return {pixels[i], pixels[i + 1], pixels[i + 2], pixels[i + 3]};
}

inline std::string Describe(const Rgba& pixel) {
    return "(" + std::to_string(pixel.r) + ", " + std::to_string(pixel.g) + ", " + std::to_string(pixel.b) +
           ", " + std::to_string(pixel.a) + ")";
}

} // namespace engine::test
