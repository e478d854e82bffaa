#pragma once

#include "support/TempFolder.h"

#include "engine/assets/Assets.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <stb_image_write.h>

namespace testsupport {

/// A fresh assets folder for one test, used as the assets root while alive.
class TempAssets {
public:
    TempAssets() { engine::Assets::SetRoot(Root()); }
    ~TempAssets() { engine::Assets::SetRoot({}); }
    TempAssets(const TempAssets&) = delete;
    TempAssets& operator=(const TempAssets&) = delete;

    const std::filesystem::path& Root() const { return folder.Path(); }

    /// Writes `text` to the file at `relative` (with its extension).
    void WriteText(const std::string& relative, const std::string& text) const {
        std::ofstream(Prepare(relative), std::ios::binary) << text;
    }

    /// Writes an opaque grey PNG of the given size.
    void WritePng(const std::string& relative, int width, int height) const {
        const std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width * height * 3), 128);
        stbi_write_png(Prepare(relative).c_str(), width, height, 3, pixels.data(), width * 3);
    }

    /// Writes a 16-bit mono WAV of `samples` silent samples.
    void WriteWav(const std::string& relative, int frequency, int samples) const {
        std::ofstream out(Prepare(relative), std::ios::binary);
        const auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
        const auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
        const std::uint32_t dataBytes = static_cast<std::uint32_t>(samples) * 2;
        out << "RIFF";
        u32(36 + dataBytes);
        out << "WAVEfmt ";
        u32(16);
        u16(1); // PCM
        u16(1); // mono
        u32(static_cast<std::uint32_t>(frequency));
        u32(static_cast<std::uint32_t>(frequency) * 2);
        u16(2);
        u16(16);
        out << "data";
        u32(dataBytes);
        const std::vector<char> silence(dataBytes, 0);
        out.write(silence.data(), static_cast<std::streamsize>(silence.size()));
    }

private:
    std::filesystem::path Prepare(const std::string& relative) const {
        const std::filesystem::path file = Root() / relative;
        std::filesystem::create_directories(file.parent_path());
        return file;
    }

    TempFolder folder;
};

} // namespace testsupport
