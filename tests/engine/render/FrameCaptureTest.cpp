/*
 * Exercises PNG screenshots at two levels: an image written straight to a path, and a request that
 * a capture object carries out later from a framebuffer. The direct test needs no GL and checks
 * the files on disk and the error text. The deferred test runs on the offscreen GL fixture in the
 * order request, write, take failure, since the outcome is known only after the write.
 */
#include "OffscreenGl.h"
#include "support/FileSizeLimit.h"
#include "support/TempFolder.h"

#include "engine/core/Errors.h"
#include "engine/render/FrameCapture.h"
#include "engine/render/gl/Framebuffer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>


namespace engine {
namespace {

// The fixed seed gives the same bytes on each run, and noise hardly compresses, so the PNG stays
// near the raw width * height * 4 bytes.
Image Noise(int width, int height) {
    Image image{width, height, std::vector<std::uint8_t>(static_cast<std::size_t>(width) * height * 4)};
    std::uint32_t state = 7;
    for (std::uint8_t& byte : image.pixels) {
        state = state * 1664525u + 1013904223u;
        byte = static_cast<std::uint8_t>(state >> 24);
    }
    return image;
}

std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(FrameCapture, AFailedScreenshotIsAnErrorAndNeverReplacesTheOldPicture) {
    const testsupport::TempFolder folder;
    const std::filesystem::path file = folder.Path() / "shot.png";
    SavePng(Noise(8, 8), file.string());
    const std::string old = ReadAll(file);
    ASSERT_FALSE(old.empty());
    {
        const testsupport::FileSizeLimit full(4096);
        // 256 x 256 pixels are 262144 bytes of noise, far over the 4096 allowed, so the write has
        // to fail. The old 8 x 8 picture is only 256 bytes of pixels and was written before the
        // limit.
        EXPECT_THROW(SavePng(Noise(256, 256), file.string()), IoError);
    }
    EXPECT_EQ(ReadAll(file), old);
    EXPECT_FALSE(std::filesystem::exists(file.string() + ".tmp"));

    std::ofstream(folder.Path() / "plain") << "a file";
    // The target is a folder, its parent is missing, or its parent is a plain file.
    for (const std::filesystem::path& bad :
         {folder.Path(), folder.Path() / "missing" / "shot.png", folder.Path() / "plain" / "shot.png"}) {
        SCOPED_TRACE(bad.string());
        try {
            SavePng(Noise(8, 8), bad.string());
            ADD_FAILURE() << "written";
        } catch (const IoError& error) {
            // `rfind` from position 0 can match only at the start, so this is a prefix test.
            EXPECT_EQ(
                std::string(error.what()).rfind("Cannot write the screenshot " + bad.string() + ": ", 0), 0u)
                << error.what();
        }
    }
    EXPECT_FALSE(WritePng(Noise(8, 8), folder.Path().string()));
}

using FrameCaptureGl = test::OffscreenGlTest;

// A window takes the picture it was asked for as it presents, long after the request: whoever asked
// learns of a failure afterwards, once.
TEST_F(FrameCaptureGl, ARequestedScreenshotThatFailsIsKeptForTheAsker) {
    const testsupport::TempFolder folder;
    gl::Framebuffer target({.width = 4, .height = 4});
    FrameCapture capture(&target);
    const std::string bad = (folder.Path() / "missing" / "shot.png").string();
    capture.Request(bad);
    capture.WriteRequested(4, 4);
    EXPECT_EQ(capture.TakeFailure(), bad);
    EXPECT_EQ(capture.TakeFailure(), "");

    const std::string good = (folder.Path() / "shot.png").string();
    capture.Request(good);
    capture.WriteRequested(4, 4);
    EXPECT_TRUE(std::filesystem::exists(good));
    EXPECT_EQ(capture.TakeFailure(), "");
}

} // namespace
} // namespace engine
