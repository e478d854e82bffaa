#pragma once

#include "engine/audio/PeakLimiter.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

struct Mix_Chunk;

namespace engine {

class AudioClip;
struct AudioPlayback;

/// The SDL2_mixer side of the mixer: the open device, its channels and the decoded clips.
/// Output is 44.1 kHz, float stereo, through a peak limiter; SDL converts for the hardware.
class SdlAudioDevice {
public:
    /// Opens the device with `channels` channels; none, and the reason in `outWhyNot`, when none opens.
    static std::unique_ptr<SdlAudioDevice> Open(int channels, std::string& outWhyNot);
    ~SdlAudioDevice();
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    /// Starts the clip on `channel`; false (and logged once per clip) when it cannot be decoded.
    bool Play(int channel, const AudioClip& clip, const AudioPlayback& playback);
    void Stop(int channel);
    bool Playing(int channel) const;
    void SetVolume(int channel, float volume);
    /// The clip decoded at `pitch` (cached); null when it cannot be decoded.
    Mix_Chunk* Decode(const AudioClip& clip, float pitch);

private:
    SdlAudioDevice();

    struct Decoded {
        Mix_Chunk* original = nullptr;
        bool failed = false;
        // Resampled copies, by pitch in thousandths.
        std::vector<std::pair<int, Mix_Chunk*>> pitched;
    };

    std::unordered_map<std::string, Decoded> decoded;
    // Touched only on the audio thread once the post-mix hook holds it.
    PeakLimiter limiter;
};

} // namespace engine
