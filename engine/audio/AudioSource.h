#pragma once

#include "engine/audio/AudioMixer.h"
#include "engine/core/Component.h"

#include <memory>

namespace engine {

class AudioClip;

/// Plays one clip at a time through the host's mixer: its clip, volume, pitch, looping and priority.
/// Stops when its object is deactivated or destroyed.
class AudioSource : public Cloneable<AudioSource> {
public:
    AudioSource() = default;
    /// A clone has the same settings and plays nothing yet.
    AudioSource(const AudioSource& other);
    AudioSource& operator=(const AudioSource&) = delete;

    const std::shared_ptr<const AudioClip>& Clip() const { return clip; }
    /// The clip the next `Play` starts; a playing sound goes on.
    void SetClip(std::shared_ptr<const AudioClip> value) { clip = std::move(value); }
    float Volume() const { return volume; }
    /// 0 to 1; applies to the sound playing now as well.
    void SetVolume(float value);
    float Pitch() const { return pitch; }
    /// Playback speed of the next `Play` (1 is the clip as recorded).
    void SetPitch(float value) { pitch = value; }
    bool Loop() const { return loop; }
    /// Whether the next `Play` loops until stopped.
    void SetLoop(bool value) { loop = value; }
    int Priority() const { return priority; }
    /// 0 (most important) to 256 (least); the default is 128.
    void SetPriority(int value);
    bool PlayOnAwake() const { return playOnAwake; }
    /// Whether the clip starts when the source becomes active.
    void SetPlayOnAwake(bool value) { playOnAwake = value; }

    /// Starts the clip from its beginning, cutting off what this source was playing; nothing without a clip,
    /// or when the mixer has no channel for a sound this important.
    void Play();
    /// Stops the sound.
    void Stop();
    /// Whether its sound is playing (a looping sound until stopped).
    bool IsPlaying() const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    std::shared_ptr<const AudioClip> clip;
    float volume = 1.0f;
    float pitch = 1.0f;
    bool loop = false;
    int priority = 128;
    bool playOnAwake = true;
    AudioVoice voice;
};

} // namespace engine
