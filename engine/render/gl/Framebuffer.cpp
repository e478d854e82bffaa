/*
 * Builds offscreen targets and reads images back to memory. Without multisampling, draws go
 * straight into the colour texture; with it they go into renderbuffers, and `Resolve` blits those
 * into the texture through a second framebuffer. Functions that bind a framebuffer put the
 * previous draw binding back at the end, which keeps the binding cached by `Device` true.
 */
#include "engine/render/gl/Framebuffer.h"

#include "engine/core/Errors.h"

#include <algorithm>
#include <cstring>
#include <string>

#include <epoxy/gl.h>

namespace engine::gl {

namespace {

// Checks whichever framebuffer is bound at the moment, so it is called right after the attachments
// are made; `what` only names it in the message.
void RequireComplete(const char* what) {
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        throw IoError(std::string("The ") + what + " framebuffer is incomplete (status 0x" +
                      std::to_string(status) + ")");
    }
}

std::vector<std::uint8_t> ReadBound(int width, int height) {
    // Widened before multiplying, so a large image does not overflow `int`.
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    // Rows must follow each other without padding: an alignment of 8 would stretch a 12-byte row
    // of 3 pixels to 16 bytes, past what the buffer allows for.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // GL reads bottom row first; images are written top row first.
    const std::size_t row = static_cast<std::size_t>(width) * 4;
    std::vector<std::uint8_t> swap(row);
    // Swaps rows from the outside in. With 5 rows, 0 swaps with 4 and 1 with 3, and the middle row
    // stays in place.
    for (int y = 0; y < height / 2; ++y) {
        std::uint8_t* top = pixels.data() + static_cast<std::size_t>(y) * row;
        std::uint8_t* bottom = pixels.data() + static_cast<std::size_t>(height - 1 - y) * row;
        std::memcpy(swap.data(), top, row);
        std::memcpy(top, bottom, row);
        std::memcpy(bottom, swap.data(), row);
    }
    return pixels;
}

} // namespace

Framebuffer::Framebuffer(const FramebufferDesc& description) : desc(description) {
    GLint most = 1;
    glGetIntegerv(GL_MAX_SAMPLES, &most);
    // Asking for 8 where the driver offers 4 gives 4, and 0 becomes 1. The inner `max` keeps the
    // upper bound from falling below the lower one, which `clamp` requires. `Samples` reports the
    // result.
    desc.samples = std::clamp(desc.samples, 1, std::max(most, 1));
    // The texture is single-sampled in both cases, so other draws can sample it as an ordinary 2D
    // texture.
    color = std::make_unique<Texture>(desc.width, desc.height, TextureFormat::Rgba8);
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);

    glGenFramebuffers(1, &drawId);
    glBindFramebuffer(GL_FRAMEBUFFER, drawId);
    if (desc.samples > 1) {
        glGenRenderbuffers(1, &colorSamples);
        glBindRenderbuffer(GL_RENDERBUFFER, colorSamples);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, desc.samples, GL_RGBA8, desc.width, desc.height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colorSamples);
    } else {
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color->Id(), 0);
    }
    if (desc.depth) {
        glGenRenderbuffers(1, &depthBuffer);
        glBindRenderbuffer(GL_RENDERBUFFER, depthBuffer);
        // Depth needs the same sample count as colour, or the framebuffer is incomplete.
        if (desc.samples > 1) {
            glRenderbufferStorageMultisample(GL_RENDERBUFFER, desc.samples, GL_DEPTH_COMPONENT24, desc.width,
                                             desc.height);
        } else {
            glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, desc.width, desc.height);
        }
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depthBuffer);
    }
    RequireComplete("drawing");
    // `resolveId` stays 0 without multisampling, and the other methods use that to tell the two
    // cases apart.
    if (desc.samples > 1) {
        glGenFramebuffers(1, &resolveId);
        glBindFramebuffer(GL_FRAMEBUFFER, resolveId);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color->Id(), 0);
        RequireComplete("resolve");
    }
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
}

Framebuffer::~Framebuffer() {
    glDeleteFramebuffers(1, &drawId);
    if (resolveId != 0) {
        glDeleteFramebuffers(1, &resolveId);
    }
    if (colorSamples != 0) {
        glDeleteRenderbuffers(1, &colorSamples);
    }
    if (depthBuffer != 0) {
        glDeleteRenderbuffers(1, &depthBuffer);
    }
}

// Must run after drawing and before the colour texture is sampled. The blit obeys the scissor
// test, so clipping has to be off for the whole image to be copied.
void Framebuffer::Resolve() {
    if (resolveId == 0) {
        return;
    }
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, drawId);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolveId);
    // Source and target rectangles are the same size, as a multisample resolve requires.
    glBlitFramebuffer(0, 0, desc.width, desc.height, 0, 0, desc.width, desc.height, GL_COLOR_BUFFER_BIT,
                      GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
}

std::vector<std::uint8_t> Framebuffer::ReadPixels() {
    Resolve();
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    // `glReadPixels` refuses a multisampled framebuffer, so the resolved one is read when there is
    // one.
    glBindFramebuffer(GL_FRAMEBUFFER, resolveId != 0 ? resolveId : drawId);
    std::vector<std::uint8_t> pixels = ReadBound(desc.width, desc.height);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    return pixels;
}

// Call it before the buffers are swapped, because the back buffer's content is undefined
// afterwards.
std::vector<std::uint8_t> ReadDefaultFramebuffer(int width, int height) {
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    std::vector<std::uint8_t> pixels = ReadBound(width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    return pixels;
}

} // namespace engine::gl
