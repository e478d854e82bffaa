#pragma once

#include "engine/core/Subsystem.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioClip;
class SdlAudioDevice;

/// One sound started on the mixer; reads as stopped once its channel plays something else.
struct AudioVoice {
    int channel = -1;
    std::uint32_t generation = 0;

    explicit operator bool() const { return channel >= 0; }
};

/// How a sound plays.
struct AudioPlayback {
    /// 0 (silent) to 1.
    float volume = 1.0f;
    /// Speed of playback; 2 plays an octave higher in half the time.
    float pitch = 1.0f;
    bool loop = false;
    /// 0 is the most important, 256 the least; a sound may take the channel of a less important one.
    int priority = 128;
};

/// Plays clips on a fixed set of channels. On an audio device (SDL2_mixer) the device says when a sound
/// ends; silent, each sound ends when its length has passed in real frame time (which a headless run
/// advances by its frame time), so game logic sees the same playing and finished states either way.
class AudioMixer : public Subsystem {
public:
    enum class Output {
        /// No sound: timing only.
        Silent,
        /// The SDL audio device (`SDL_AUDIODRIVER` chooses the driver); silent when none opens.
        Device,
    };

    static constexpr int DefaultChannels = 32;

    explicit AudioMixer(Output output, int channels = DefaultChannels);
    ~AudioMixer() override;
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

    /// The current host's mixer; a host without one gets a silent mixer on first use.
    static AudioMixer& Current();

    /// Whether sound reaches a device.
    bool IsAudible() const { return device != nullptr; }
    int ChannelCount() const { return static_cast<int>(channels.size()); }
    /// Channels playing a sound now.
    int PlayingCount() const;

    /// Starts `clip` on a free channel, or on the channel of the least important sound when that is less
    /// important than this one; none when every channel holds a sound at least as important.
    AudioVoice Play(const std::shared_ptr<const AudioClip>& clip, const AudioPlayback& playback);
    /// Stops the sound (nothing when it has ended already).
    void Stop(AudioVoice voice);
    /// Whether the sound is still playing.
    bool IsPlaying(AudioVoice voice) const;
    /// Changes the volume of a playing sound.
    void SetVolume(AudioVoice voice, float volume);
    /// Decodes the clip for the device now rather than at its first play (nothing when silent).
    void Preload(const AudioClip& clip);

private:
    struct Channel {
        std::shared_ptr<const AudioClip> clip;
        std::uint32_t generation = 0;
        int priority = 0;
        double startTime = 0.0;
        double duration = 0.0;
        bool loop = false;
        // False when the device could not play it: the sound is then timed like a silent one.
        bool onDevice = false;
        bool stopped = true;
    };

    bool ChannelPlaying(int index) const;
    const Channel* Find(AudioVoice voice) const;
    int PickChannel(int priority) const;

    std::vector<Channel> channels;
    std::unique_ptr<SdlAudioDevice> device;
};

} // namespace engine
