#pragma once

#include <cstdint>

namespace engine::gl {

enum class TextureFormat { Rgba8, R8, Depth24 };
enum class TextureFilter { Nearest, Linear };

/// A 2D texture.
class Texture {
public:
    /// A `width` x `height` texture, filled from `pixels` (rows bottom first, tightly packed) or left
    /// undefined when null. Edges clamp unless `repeat`.
    Texture(int width, int height, TextureFormat format, const void* pixels = nullptr,
            TextureFilter filter = TextureFilter::Linear, bool repeat = false);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    /// Replaces the whole image (same size and format).
    void Upload(const void* pixels);
    /// Replaces a rectangle of the image.
    void UploadRegion(int x, int y, int regionWidth, int regionHeight, const void* pixels);

    int Width() const { return width; }
    int Height() const { return height; }
    TextureFormat Format() const { return format; }
    unsigned Id() const { return id; }

private:
    unsigned id = 0;
    int width;
    int height;
    TextureFormat format;
};

} // namespace engine::gl
