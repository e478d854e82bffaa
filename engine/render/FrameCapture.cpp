/*
 * Reads the rendered picture back into memory and stores it as a PNG. A screenshot request only
 * records a path; the pixels are read and written when the pending request is carried out, and a
 * failure there is logged and its path kept until someone collects it. Saving encodes in memory
 * first, then writes, syncs and renames a temporary file, so errors before the rename leave the
 * destination untouched.
 */
#include "engine/render/FrameCapture.h"

#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/render/gl/Framebuffer.h"

#include <cerrno>
#include <cstring>
#include <utility>

#include <stb_image_write.h>

#include <fcntl.h>
#include <unistd.h>

namespace engine {

namespace {

// Call it before anything else that may set errno.
std::string ErrnoText() {
    return std::strerror(errno);
}

void WriteAll(int fd, const std::vector<std::uint8_t>& bytes, const std::string& path) {
    // A write may accept only part of the bytes, so the loop resumes after what was taken; a call
    // interrupted by a signal is simply repeated.
    std::size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            throw IoError("Cannot write the screenshot " + path + ": " + ErrnoText());
        }
        written += static_cast<std::size_t>(n);
    }
}

} // namespace

void SavePng(const Image& image, const std::string& path) {
    if (image.width <= 0 || image.height <= 0 ||
        image.pixels.size() !=
            static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 4) {
        throw IoError("Cannot write the screenshot " + path + ": the image is empty");
    }
    // The picture is opaque; the alpha left by blending would show through in viewers.
    std::vector<std::uint8_t> opaque = image.pixels;
    // Pixels are four bytes, RGBA, so alpha sits at offsets 3, 7, 11 and so on. The work is done
    // on a copy because the caller's image is const.
    for (std::size_t i = 3; i < opaque.size(); i += 4) {
        opaque[i] = 255;
    }
    std::vector<std::uint8_t> png;
    const auto append = [](void* context, void* data, int size) {
        auto* bytes = static_cast<std::uint8_t*>(data);
        static_cast<std::vector<std::uint8_t>*>(context)->insert(
            static_cast<std::vector<std::uint8_t>*>(context)->end(), bytes, bytes + size);
    };
    if (stbi_write_png_to_func(append, &png, image.width, image.height, 4, opaque.data(), image.width * 4) ==
        0) {
        throw IoError("Cannot encode the screenshot " + path);
    }
    // The temporary file sits beside the target, which keeps the rename within one directory.
    const std::string temporary = path + ".tmp";
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        throw IoError("Cannot write the screenshot " + path + ": " + ErrnoText());
    }
    try {
        WriteAll(fd, png, path);
        // The data must reach the disk before the rename; otherwise a crash could leave the final
        // name on an incomplete file.
        if (::fsync(fd) != 0) {
            throw IoError("Cannot write the screenshot " + path + ": " + ErrnoText());
        }
    } catch (...) {
        ::close(fd);
        ::unlink(temporary.c_str());
        throw;
    }
    if (::close(fd) != 0 || ::rename(temporary.c_str(), path.c_str()) != 0) {
        // Copied before the unlink, which may overwrite errno.
        const std::string reason = ErrnoText();
        ::unlink(temporary.c_str());
        throw IoError("Cannot write the screenshot " + path + ": " + reason);
    }
}

bool WritePng(const Image& image, const std::string& path) {
    try {
        SavePng(image, path);
        return true;
    } catch (const IoError& error) {
        // Only an IoError becomes false; other exceptions still reach the caller.
        Log::Error(error.what());
        return false;
    }
}

FrameCapture::FrameCapture(gl::Framebuffer* offscreen) : offscreen(offscreen) {}

Image FrameCapture::Read(int width, int height) const {
    Image image;
    image.width = width;
    image.height = height;
    // The offscreen target is read at its own size, so width and height must match it or SavePng
    // rejects the pixel count.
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
    // A moved-from string has an unspecified value; clearing it makes sure the request runs once.
    path.clear();
    if (WritePng(Read(width, height), target)) {
        Log::Info("Screenshot written to " + target);
    } else {
        failedPath = target;
    }
}

std::string FrameCapture::TakeFailure() {
    return std::exchange(failedPath, {});
}

} // namespace engine
