#include "engine/audio/AudioClip.h"

#include "engine/assets/Assets.h"
#include "engine/core/Errors.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <optional>
#include <utility>
#include <vector>

#include <SDL.h>

namespace engine {

namespace {

struct ClipHeader {
    int frequency = 0;
    int channels = 0;
    std::int64_t frames = 0;
};

ClipHeader ReadWav(const std::filesystem::path& file) {
    SDL_AudioSpec spec{};
    Uint8* samples = nullptr;
    Uint32 bytes = 0;
    if (SDL_LoadWAV(file.c_str(), &spec, &samples, &bytes) == nullptr) {
        throw FormatError("Audio clip " + file.string() + " is not a readable WAV: " + SDL_GetError());
    }
    SDL_FreeWAV(samples);
    const int frameBytes = SDL_AUDIO_BITSIZE(spec.format) / 8 * spec.channels;
    return {spec.freq, spec.channels, frameBytes > 0 ? static_cast<std::int64_t>(bytes) / frameBytes : 0};
}

std::uint64_t ReadLittleEndian(const unsigned char* bytes, int count) {
    std::uint64_t value = 0;
    for (int i = count - 1; i >= 0; --i) {
        value = value << 8 | bytes[i];
    }
    return value;
}

// The Vorbis identification header opens the first page; the last page's granule position is the
// number of sample frames in the stream.
// The first bytes of a file and its last `tailBytes` (all of it when shorter).
std::pair<std::vector<unsigned char>, std::vector<unsigned char>>
HeadAndTail(const std::filesystem::path& file, std::size_t headBytes, std::size_t tailBytes) {
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    const auto size = static_cast<std::size_t>(std::max<std::streamoff>(in.tellg(), 0));
    std::vector<unsigned char> head(std::min(headBytes, size));
    std::vector<unsigned char> tail(std::min(tailBytes, size));
    in.seekg(0);
    in.read(reinterpret_cast<char*>(head.data()), static_cast<std::streamsize>(head.size()));
    in.seekg(static_cast<std::streamoff>(size - tail.size()));
    in.read(reinterpret_cast<char*>(tail.data()), static_cast<std::streamsize>(tail.size()));
    return {std::move(head), std::move(tail)};
}

// The Vorbis identification header opens the first page; the last page's granule position is the
// number of sample frames in the stream. An Ogg page is at most 65307 bytes, so the last one lies in the
// file's final 64 KiB.
ClipHeader ReadOgg(const std::filesystem::path& file) {
    const auto [bytes, tail] = HeadAndTail(file, 4096, 65536);
    const auto fail = [&](const char* why) {
        return FormatError("Audio clip " + file.string() + " is not a readable Ogg Vorbis: " + why);
    };
    constexpr std::size_t pageHeader = 27;
    if (bytes.size() < pageHeader || std::memcmp(bytes.data(), "OggS", 4) != 0) {
        throw fail("no Ogg page");
    }
    const std::size_t segments = bytes[26];
    const std::size_t packet = pageHeader + segments;
    if (bytes.size() < packet + 16 || std::memcmp(&bytes[packet], "\x01vorbis", 7) != 0) {
        throw fail("no Vorbis identification header");
    }
    ClipHeader header;
    header.channels = bytes[packet + 11];
    header.frequency = static_cast<int>(ReadLittleEndian(&bytes[packet + 12], 4));
    for (std::size_t at = tail.size() - pageHeader + 1; at-- > 0;) {
        if (std::memcmp(&tail[at], "OggS", 4) == 0) {
            header.frames = static_cast<std::int64_t>(ReadLittleEndian(&tail[at + 6], 8));
            break;
        }
    }
    if (header.channels <= 0 || header.frequency <= 0 || header.frames <= 0) {
        throw fail("bad stream header");
    }
    return header;
}

std::optional<std::filesystem::path> ResolveClip(const std::string& path) {
    if (path.ends_with(".wav") || path.ends_with(".ogg")) {
        return Assets::Resolve(path);
    }
    for (const char* extension : {".wav", ".ogg"}) {
        if (std::optional<std::filesystem::path> file = Assets::Resolve(path + extension)) {
            return file;
        }
    }
    return std::nullopt;
}

} // namespace

std::shared_ptr<AudioClip> AudioClip::LoadAsset(const std::string& path) {
    const std::optional<std::filesystem::path> file = ResolveClip(path);
    if (!file) {
        return nullptr;
    }
    const ClipHeader header = file->extension() == ".ogg" ? ReadOgg(*file) : ReadWav(*file);
    return std::make_shared<AudioClip>(AssetNameOf(path), *file, header.frequency, header.channels,
                                       header.frames);
}

} // namespace engine
