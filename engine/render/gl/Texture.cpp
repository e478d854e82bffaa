/*
 * Creates, fills and deletes 2D GL textures. Describe gives the storage format and the layout of
 * the caller's pixels, and both the constructor and UploadRegion take it from there, so uploads
 * match the allocation; Upload is a region that covers the image. Creating or uploading leaves the
 * texture bound on the active unit and the unpack alignment at 1.
 */
#include "engine/render/gl/Texture.h"

#include "engine/core/Errors.h"

#include <epoxy/gl.h>

namespace engine::gl {

namespace {

struct FormatInfo {
    GLint internalFormat;
    GLenum format;
    GLenum type;
};

FormatInfo Describe(TextureFormat format) {
    switch (format) {
    case TextureFormat::Rgba8:
        return {GL_RGBA8, GL_RGBA, GL_UNSIGNED_BYTE};
    case TextureFormat::R8:
        return {GL_R8, GL_RED, GL_UNSIGNED_BYTE};
    case TextureFormat::Depth24:
        // Stored with 24 bits, but the caller's pixels are read as one 32-bit unsigned integer per
        // texel.
        return {GL_DEPTH_COMPONENT24, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT};
    }
    return {GL_RGBA8, GL_RGBA, GL_UNSIGNED_BYTE};
}

} // namespace

Texture::Texture(int width, int height, TextureFormat format, const void* pixels, TextureFilter filter,
                 bool repeat)
    : width(width), height(height), format(format) {
    // Checked before glGenTextures, so a throw leaves no GL object behind.
    if (width <= 0 || height <= 0) {
        throw ArgumentOutOfRangeError("A texture needs a positive width and height.",
                                      width <= 0 ? "width" : "height");
    }
    const FormatInfo info = Describe(format);
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    // Rows are tightly packed. With GL's default alignment of 4, an R8 row of 5 pixels would be
    // read as 8 bytes and the image would shear.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, info.internalFormat, width, height, 0, info.format, info.type, pixels);
    const GLint glFilter = filter == TextureFilter::Linear ? GL_LINEAR : GL_NEAREST;
    // Only level 0 is filled, and GL's default minifying filter wants mipmaps, so without this
    // call the texture would be incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, glFilter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, glFilter);
    const GLint wrap = repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
}

Texture::~Texture() {
    glDeleteTextures(1, &id);
}

void Texture::Upload(const void* pixels) {
    UploadRegion(0, 0, width, height, pixels);
}

void Texture::UploadRegion(int x, int y, int regionWidth, int regionHeight, const void* pixels) {
    // A region may touch the far edge: in a 64 wide texture, x 60 with width 4 passes and width 5
    // throws.
    if (x < 0 || y < 0 || x + regionWidth > width || y + regionHeight > height) {
        throw ArgumentOutOfRangeError("The region lies outside the texture.", "x");
    }
    const FormatInfo info = Describe(format);
    glBindTexture(GL_TEXTURE_2D, id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, regionWidth, regionHeight, info.format, info.type, pixels);
}

} // namespace engine::gl
