#pragma once

#include "tools/soundgen/Synth.h"

#include <filesystem>

namespace soundgen {

/// Interleaved samples of one or more channels.
struct Audio {
    int channels = 1;
    Samples samples;

    std::size_t Frames() const { return samples.size() / static_cast<std::size_t>(channels); }
};

/// Writes 16-bit PCM WAV at `SampleRate`, whole or not at all (a failed write throws `IoError` and leaves
/// the old file).
void WriteWav(const std::filesystem::path& file, const Audio& audio);
/// Encodes Ogg Vorbis at `SampleRate` with a VBR quality from -0.1 to 1, written as `WriteWav` writes.
void WriteOgg(const std::filesystem::path& file, const Audio& audio, float quality);
/// Reads a 16-bit PCM WAV or an Ogg Vorbis file; throws `std::runtime_error` on anything else.
Audio ReadAudio(const std::filesystem::path& file);

} // namespace soundgen
