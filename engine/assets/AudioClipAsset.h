#pragma once

#include "engine/assets/Asset.h"

#include <filesystem>
#include <memory>
#include <string>

namespace engine {

/// A WAV clip shipped with the game: its file and what playback needs to know of it.
class AudioClipAsset : public Asset {
public:
    AudioClipAsset(std::string name, std::filesystem::path file, int frequency, int channels, double length)
        : Asset(std::move(name)), file(std::move(file)), frequency(frequency), channels(channels),
          length(length) {}

    const std::filesystem::path& File() const { return file; }
    /// Samples per second.
    int Frequency() const { return frequency; }
    int Channels() const { return channels; }
    /// Seconds of sound.
    double Length() const { return length; }

    /// The WAV clip at `path`, or none when there is no WAV; an unreadable WAV throws `FormatError`.
    static std::shared_ptr<AudioClipAsset> LoadAsset(const std::string& path);

private:
    std::filesystem::path file;
    int frequency;
    int channels;
    double length;
};

} // namespace engine
