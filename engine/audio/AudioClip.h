#pragma once

#include "engine/assets/Asset.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

namespace engine {

/// A sound shipped with the game (WAV or Ogg Vorbis): its file and what playback needs to know of it.
/// The samples are decoded by the mixer that plays it; the clip itself only reads the file's header,
/// so a headless run knows every clip's length without an audio device.
class AudioClip : public Asset {
public:
    AudioClip(std::string name, std::filesystem::path file, int frequency, int channels, std::int64_t frames)
        : Asset(std::move(name)), file(std::move(file)), frequency(frequency), channels(channels),
          frames(frames) {}

    const std::filesystem::path& File() const { return file; }
    /// Samples per second.
    int Frequency() const { return frequency; }
    int Channels() const { return channels; }
    /// Sample frames (one sample per channel each).
    std::int64_t Frames() const { return frames; }
    /// Seconds of sound.
    double Length() const { return frequency > 0 ? static_cast<double>(frames) / frequency : 0.0; }

    /// The clip at `path` ("Audio/Pop", "Audio/Pop.ogg"), or none when there is no WAV or Ogg file there;
    /// a file that is not a readable WAV or Ogg Vorbis throws `FormatError`.
    static std::shared_ptr<AudioClip> LoadAsset(const std::string& path);

private:
    std::filesystem::path file;
    int frequency;
    int channels;
    std::int64_t frames;
};

} // namespace engine
