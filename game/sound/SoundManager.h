#pragma once

#include "kit/SceneSingleton.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Ref.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {
class AudioClip;
}

namespace game {

/// The game's sound effects; the value is the clip's position in `effectClipList`.
enum class Effects : std::int32_t {
    CLAIM = 0,
    COLLECT = 1,
    UPGRADE = 2,
    UPGRADE2 = 3,
    TAB_SWITCH = 4,
    OPENBOX = 5,
    SUCCESS = 6,
    DAGGER_EMIT = 7,
    /// The shuriken ring cutting a balloon.
    DAGGER_SPIN = 8,
    ARROW_EMIT = 9,
    PICK_ITEM1 = 10,
    PICK_ITEM2 = 11,
    PICK_ITEM3 = 12,
    PICK_ITEM4 = 13,
    /// A round balloon popping, and the pop of any balloon without a sound of its own.
    POP = 14,
    HIT = 15,
    WIN = 16,
    POP_DOG = 17,
    POP_UNICORN = 18,
    POP_SQUID = 19,
    POP_POPPY = 20,
    POP_CRAB = 21,
    AIR_FLOW = 22,
    BUTTON_CLICK = 23,
    REVIVE = 24,
    DEATH = 25,
    /// A balloon striking the hero.
    HERO_HIT = 26,
};

/// The game's music; the value is the clip's position in `musicClipList`.
enum class Musics : std::int32_t {
    BGM_MAIN = 0,
};

/// Effects played in turn; the value is an index into `_SoundGroups`.
enum class SoundGroups : std::int32_t {
    PICK = 0,
};

/// Effects played in turn, one per call.
struct SoundGroup {
    std::vector<Effects> EffectList;
    /// Index into `EffectList` of the effect that plays next.
    std::int32_t Counter = 0;
};

/// Plays the one music track and the short effects: one music source, one main effect source and a few
/// extra effect sources it makes itself. An effect takes the main source when it is free, else the first
/// free extra source, else it is dropped; nothing already playing is cut off. When sound reaches a device,
/// the profile's `MusicOn` and `SoundOn` mute music and effects (they still play, at volume 0, so timing
/// stays the same).
class SoundManager : public SceneSingleton<SoundManager> {
public:
    static constexpr std::size_t EffectCount = 27;
    static constexpr std::size_t MusicCount = 1;
    /// Shipped clips under "Audio/", by effect and music number.
    static const std::array<std::string_view, EffectCount> EffectClipNames;
    static const std::array<std::string_view, MusicCount> MusicClipNames;
    static_assert(EffectCount == static_cast<std::size_t>(Effects::HERO_HIT) + 1,
                  "one shipped clip per effect");
    static_assert(MusicCount == static_cast<std::size_t>(Musics::BGM_MAIN) + 1, "one shipped clip per music");

    // Set with the scene object. A manager made on first use gets its own music and main effect sources,
    // the shipped clips and the pick-up group.
    std::int32_t auxEffectNum = 3;
    std::int32_t auxEffectSTPriority = 128;
    engine::Ref<engine::AudioSource> musicPlayer;
    engine::Ref<engine::AudioSource> mainEffectPlayer;
    std::vector<std::shared_ptr<const engine::AudioClip>> musicClipList;
    std::vector<std::shared_ptr<const engine::AudioClip>> effectClipList;
    std::vector<SoundGroup> _SoundGroups;

    void Awake() override;
    void Update() override;

    /// Builds the extra sources and the two clip maps.
    void AutoInit();
    /// Adds a music clip under `index`; throws `ArgumentError` when the index is taken.
    void AddMusic(int index, std::shared_ptr<const engine::AudioClip> clip);
    /// Adds an effect clip under `index`; throws `ArgumentError` when the index is taken.
    void AddEffect(int index, std::shared_ptr<const engine::AudioClip> clip);

    /// Plays the effect once; the source that plays it, or null.
    engine::AudioSource* PlayEffect(Effects effect);
    /// Plays the effect, looping when `isLoop`; the source that plays it, or null.
    engine::AudioSource* PlayEffect(Effects effect, bool isLoop);
    /// Plays effect number `index` on the main source when free, else the first free extra source;
    /// null (and nothing played) when the number has no clip or every source is busy.
    engine::AudioSource* PlayEffect(int index, bool isLoop);
    /// Plays the music on the music source (which loops); nothing when the number has no clip.
    void PlayMusic(Musics music);
    void PlayMusic(int index);
    /// Whether the music source holds music number `index` (playing or stopped).
    bool IsMusicPlaying(int index) const;
    /// Stops every effect source.
    void StopEffect();
    /// Stops every effect source playing the clip of this effect.
    void StopEffect(Effects effect);
    void StopEffect(int index);
    /// Stops the music.
    void StopMusic();
    /// Sets the music volume (0 to 1), for the playing music too.
    void SetMusicPitch(float value);
    /// Sets the effect volume (0 to 1), for the effects playing now too.
    void SetEffectPicth(float value);
    /// The music volume.
    float GetMusicPitch() const { return musicPitch; }
    /// The effect volume.
    float GetEffectPitch() const { return effectPitch; }
    /// Plays the group's next effect and moves on to the one after (back to the first after the last).
    void PlaySoundGroup(SoundGroups group);

    /// The extra effect sources, in creation order.
    const std::vector<engine::Ref<engine::AudioSource>>& AuxEffectPlayers() const { return auxEffectPlayers; }

private:
    void AttachDefaults();
    void ReadSwitches();
    float MusicVolume() const;
    float EffectVolume() const;
    bool StartOn(engine::AudioSource* source, const std::shared_ptr<const engine::AudioClip>& clip,
                 bool isLoop);
    template <typename Visit> void ForEachEffectSource(Visit visit);

    std::vector<engine::Ref<engine::AudioSource>> auxEffectPlayers;
    std::unordered_map<int, std::shared_ptr<const engine::AudioClip>> dictMusicClip;
    std::unordered_map<int, std::shared_ptr<const engine::AudioClip>> dictEffectClip;
    float musicPitch = 1.0f;
    float effectPitch = 1.0f;
    bool musicOn = true;
    bool soundOn = true;
};

} // namespace game
