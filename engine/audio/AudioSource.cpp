/*
 * Keeps one source's settings and the voice of its latest sound, and passes them to the host's
 * mixer. Play may create that mixer, while the other calls use one that exists already and
 * otherwise leave the sound alone. Enabling, disabling and destroying the component lead to the
 * same Play and Stop.
 */
#include "engine/audio/AudioSource.h"

#include "engine/core/Host.h"

#include <algorithm>

namespace engine {

namespace {

// The mixer of a host that is still running; sources destroyed with their host find none.
AudioMixer* RunningMixer() {
    Host* host = Host::TryCurrent();
    return host != nullptr ? host->GetSubsystem<AudioMixer>() : nullptr;
}

} // namespace

// The voice is not copied, so a clone cannot stop or alter the original's sound.
AudioSource::AudioSource(const AudioSource& other)
    : Cloneable(other), clip(other.clip), volume(other.volume), pitch(other.pitch), loop(other.loop),
      priority(other.priority), playOnAwake(other.playOnAwake) {}

void AudioSource::SetVolume(float value) {
    volume = std::clamp(value, 0.0f, 1.0f);
    if (AudioMixer* mixer = RunningMixer()) {
        mixer->SetVolume(voice, volume);
    }
}

void AudioSource::SetPriority(int value) {
    priority = std::clamp(value, 0, 256);
}

void AudioSource::Play() {
    AudioMixer& mixer = AudioMixer::Current();
    // Frees the old sound's channel before the mixer looks for one.
    mixer.Stop(voice);
    voice = mixer.Play(clip, {volume, pitch, loop, priority});
}

void AudioSource::Stop() {
    if (AudioMixer* mixer = RunningMixer()) {
        mixer->Stop(voice);
    }
    voice = {};
}

bool AudioSource::IsPlaying() const {
    const AudioMixer* mixer = RunningMixer();
    return mixer != nullptr && mixer->IsPlaying(voice);
}

void AudioSource::OnEnable() {
    if (playOnAwake && clip) {
        Play();
    }
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::OnDestroy() {
    Stop();
}

} // namespace engine
