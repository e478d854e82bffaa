/*
 * Hands out a fixed set of channels to sounds and tells when each has ended. Play picks a channel,
 * raises its generation and returns both as the voice; later calls look the voice up through Find,
 * which rejects it once the channel has gone to another sound. A sound's end is judged by the
 * device if it accepted the sound, else by the clock, so a clip the device cannot play still runs
 * its length.
 */
#include "engine/audio/AudioMixer.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/SdlAudioDevice.h"
#include "engine/core/Errors.h"
#include "engine/core/Host.h"
#include "engine/core/Log.h"
#include "engine/core/StaticResets.h"
#include "engine/core/Time.h"

#include <algorithm>

namespace engine {

namespace {

// Said once per process and kind (a headless run, a missing device): every test host would repeat it.
bool toldSoundIsOff[2] = {false, false};

void TellSoundIsOff(LogType type, const std::string& why) {
    bool& told = toldSoundIsOff[type == LogType::Info ? 0 : 1];
    if (told) {
        return;
    }
    // The static initializer registers the reset once, at the first message; a reset clears the
    // flags but does not lead to a second registration.
    static const bool registered = [] {
        StaticResets::Register([] { toldSoundIsOff[0] = toldSoundIsOff[1] = false; });
        return true;
    }();
    (void)registered;
    told = true;
    Log::Write(type, "Sound is off: " + why);
}

} // namespace

AudioMixer::AudioMixer(Output output, int channelCount) {
    // PickChannel relies on at least one channel existing, and a negative count would turn into a
    // huge size in the resize below.
    if (channelCount <= 0) {
        throw ArgumentOutOfRangeError("A mixer needs at least one channel.", "channels");
    }
    channels.resize(static_cast<std::size_t>(channelCount));
    if (output == Output::Silent) {
        TellSoundIsOff(LogType::Info, "no audio output in this run");
        return;
    }
    std::string whyNot;
    device = SdlAudioDevice::Open(channelCount, whyNot);
    if (!device) {
        TellSoundIsOff(LogType::Warning, whyNot);
    }
}

AudioMixer::~AudioMixer() = default;

AudioMixer& AudioMixer::Current() {
    Host& host = Host::Current();
    if (AudioMixer* mixer = host.GetSubsystem<AudioMixer>()) {
        return *mixer;
    }
    return host.AddSubsystem<AudioMixer>(Output::Silent);
}

bool AudioMixer::ChannelPlaying(int index) const {
    const Channel& channel = channels[static_cast<std::size_t>(index)];
    if (channel.stopped) {
        return false;
    }
    if (channel.onDevice) {
        return device->Playing(index);
    }
    // A sound of 2 s started at 10.0 plays until 12.0, where 2.0 < 2.0 fails. Nothing marks the
    // channel as ended; this is worked out anew at each call.
    return channel.loop || Time::RealtimeSinceStartup() - channel.startTime < channel.duration;
}

int AudioMixer::PlayingCount() const {
    int count = 0;
    for (int i = 0; i < ChannelCount(); ++i) {
        count += ChannelPlaying(i) ? 1 : 0;
    }
    return count;
}

const AudioMixer::Channel* AudioMixer::Find(AudioVoice voice) const {
    if (voice.channel < 0 || voice.channel >= ChannelCount()) {
        return nullptr;
    }
    const Channel& channel = channels[static_cast<std::size_t>(voice.channel)];
    // A voice {3, 7} stops matching when channel 3 starts its next sound as generation 8. A sound
    // that ended but was not replaced still matches, so a match does not mean it is playing.
    return channel.generation == voice.generation ? &channel : nullptr;
}

int AudioMixer::PickChannel(int priority) const {
    int leastImportant = -1;
    for (int i = 0; i < ChannelCount(); ++i) {
        if (!ChannelPlaying(i)) {
            return i;
        }
        if (leastImportant < 0 || channels[static_cast<std::size_t>(i)].priority >
                                      channels[static_cast<std::size_t>(leastImportant)].priority) {
            leastImportant = i;
        }
    }
    // A larger number is less important: a new sound at 128 takes a channel at 200 but not one at
    // 128, so equals never cut each other off.
    if (channels[static_cast<std::size_t>(leastImportant)].priority > priority) {
        return leastImportant;
    }
    return -1;
}

AudioVoice AudioMixer::Play(const std::shared_ptr<const AudioClip>& clip, const AudioPlayback& playback) {
    if (!clip) {
        return {};
    }
    const int index = PickChannel(playback.priority);
    if (index < 0) {
        return {};
    }
    Channel& channel = channels[static_cast<std::size_t>(index)];
    // Only Stop sets the stopped flag, so this also halts a channel whose sound ran out by itself.
    if (device && !channel.stopped) {
        device->Stop(index);
    }
    // Zero or negative pitch counts as 1, which keeps the division below valid. The device gets
    // the same value, so both agree on the length: 3 s at pitch 1.5 last 2 s.
    const float pitch = playback.pitch > 0.0f ? playback.pitch : 1.0f;
    channel.clip = clip;
    ++channel.generation;
    channel.priority = playback.priority;
    channel.startTime = Time::RealtimeSinceStartup();
    channel.duration = clip->Length() / pitch;
    channel.loop = playback.loop;
    channel.stopped = false;
    AudioPlayback adjusted = playback;
    adjusted.pitch = pitch;
    channel.onDevice = device && device->Play(index, *clip, adjusted);
    return {index, channel.generation};
}

void AudioMixer::Stop(AudioVoice voice) {
    if (Find(voice) == nullptr) {
        return;
    }
    // Find gives a const channel; this takes the same one for writing, its index already checked.
    Channel& channel = channels[static_cast<std::size_t>(voice.channel)];
    if (channel.onDevice) {
        device->Stop(voice.channel);
    }
    channel.stopped = true;
    channel.clip.reset();
}

bool AudioMixer::IsPlaying(AudioVoice voice) const {
    return Find(voice) != nullptr && ChannelPlaying(voice.channel);
}

void AudioMixer::SetVolume(AudioVoice voice, float volume) {
    const Channel* channel = Find(voice);
    if (channel != nullptr && channel->onDevice) {
        device->SetVolume(voice.channel, volume);
    }
}

void AudioMixer::Preload(const AudioClip& clip) {
    if (device) {
        // Pitch 1 caches the clip as recorded, from which copies at other pitches are later
        // resampled.
        device->Decode(clip, 1.0f);
    }
}

} // namespace engine
