#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

namespace gl {
class Framebuffer;
} // namespace gl

/// An RGBA image, top row first.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;
};

/// Writes `image` as a PNG file through a temporary file renamed over `path`, so a failed write never
/// replaces an older picture; throws `IoError` saying why it cannot.
void SavePng(const Image& image, const std::string& path);
/// `SavePng`, but false (and a logged error) when it cannot.
bool WritePng(const Image& image, const std::string& path);

/// Reads back the renderer's main target: at once (`Read`), or as a screenshot written once the frame
/// asked for is complete.
class FrameCapture {
public:
    /// Reads `offscreen`, or the window's back buffer when it is null.
    explicit FrameCapture(gl::Framebuffer* offscreen);

    /// Reads `target` from now on (the offscreen image was made again).
    void Retarget(gl::Framebuffer* target) { offscreen = target; }

    /// The target as it stands now, `width` x `height` pixels.
    Image Read(int width, int height) const;
    /// The frame being drawn goes to `path` as a PNG when `WriteRequested` runs.
    void Request(std::string path);
    /// Writes the requested screenshot, if any, and logs its path; a failure is logged and kept for
    /// `TakeFailure`.
    void WriteRequested(int width, int height);
    /// The path of the last requested screenshot that could not be written, then forgets it; empty when
    /// none failed.
    std::string TakeFailure();

private:
    gl::Framebuffer* offscreen;
    std::string path;
    std::string failedPath;
};

} // namespace engine
