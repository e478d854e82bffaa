/*
 * Plays music and effects by number through a fixed set of audio sources. `Awake` fills in
 * whatever the scene object left unset, reads the profile's switches, then builds the extra
 * sources and the number-to-clip maps that later play and stop calls look up. Volume comes from
 * two parts, the level set by the caller and the on/off switch, and is written to the sources
 * again when either changes. `Update` polls the switches, so a changed setting reaches sounds
 * already playing.
 */
#include "sound/SoundManager.h"

#include "data/CommonDataCollection.h"
#include "kit/ResourcePool.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"

#include <string>

namespace game {

// The order must match the values of `Effects`, because a name's position becomes its clip number:
// `REVIVE` is 24 and finds "Effects/revive" at index 24. The static assertion checks the count,
// not the order.
const std::array<std::string_view, SoundManager::EffectCount> SoundManager::EffectClipNames = {
    "Effects/claim",       "Effects/collect",    "Effects/upgrade",     "Effects/upgrade2",
    "Effects/tab_switch",  "Effects/openbox",    "Effects/success",     "Effects/dagger_emit",
    "Effects/dagger_spin", "Effects/arrow_emit", "Effects/pick_item1",  "Effects/pick_item2",
    "Effects/pick_item3",  "Effects/pick_item4", "Effects/pop",         "Effects/hit",
    "Effects/win",         "Effects/pop_dog",    "Effects/pop_unicorn", "Effects/pop_squid",
    "Effects/pop_poppy",   "Effects/pop_crab",   "Effects/air_flow",    "Effects/button_click",
    "Effects/revive",      "Effects/death",      "Effects/hero_hit",
};

const std::array<std::string_view, SoundManager::MusicCount> SoundManager::MusicClipNames = {
    "Music/bgm_main",
};

namespace {

engine::AudioSource& AddSourceObject(engine::SceneObject& parent, const std::string& name, int priority,
                                     bool loop) {
    engine::SceneObject& object = parent.GetScene().CreateObject(name, &parent.GetTransform());
    auto& source = object.AddComponent<engine::AudioSource>();
    source.SetPlayOnAwake(false);
    source.SetLoop(loop);
    source.SetPriority(priority);
    return source;
}

// `emplace` leaves an existing entry alone, so a taken index throws with the first clip still in
// place.
void AddClip(std::unordered_map<int, std::shared_ptr<const engine::AudioClip>>& ioMap, int index,
             std::shared_ptr<const engine::AudioClip> clip) {
    if (!ioMap.emplace(index, std::move(clip)).second) {
        throw engine::ArgumentError(
            "An item with the same key has already been added. Key: " + std::to_string(index), "key");
    }
}

std::shared_ptr<const engine::AudioClip>
ClipOf(const std::unordered_map<int, std::shared_ptr<const engine::AudioClip>>& map, int index) {
    const auto found = map.find(index);
    return found == map.end() ? nullptr : found->second;
}

// The shipped clip `name`, or null when its file cannot be read: that one sound is skipped, named in the
// log, and every other sound plays.
std::shared_ptr<const engine::AudioClip> ReadableClip(std::string_view name) {
    // Only a `FormatError` is turned into a skipped sound; other exceptions go on to the caller.
    try {
        return ResourcePool::Instance().GetAudioClip(std::string(name));
    } catch (const engine::FormatError& error) {
        engine::Log::Error("Sound " + std::string(name) + " is skipped: " + error.what());
        return nullptr;
    }
}

} // namespace

// The order matters: `AutoInit` builds its maps from the lists that `AttachDefaults` fills.
void SoundManager::Awake() {
    AttachDefaults();
    ReadSwitches();
    AutoInit();
}

void SoundManager::Update() {
    ReadSwitches();
}

void SoundManager::AttachDefaults() {
    engine::SceneObject& self = GetSceneObject();
    if (!musicPlayer) {
        // The most important sound: no effect may take the music's channel.
        musicPlayer = AddSourceObject(self, "MusicPlayer", 0, true);
    }
    if (!mainEffectPlayer) {
        mainEffectPlayer = AddSourceObject(self, "MainEffectPlayer", 128, false);
    }
    // The shipped clips are loaded only when both lists are empty; filling just one with the scene
    // object leaves the other empty.
    if (musicClipList.empty() && effectClipList.empty()) {
        for (std::string_view name : MusicClipNames) {
            musicClipList.push_back(ReadableClip(name));
        }
        for (std::string_view name : EffectClipNames) {
            // A null is pushed too, to hold the place: if clip 3 cannot be read, clip 4 still gets
            // number 4.
            effectClipList.push_back(ReadableClip(name));
        }
    }
    if (_SoundGroups.empty()) {
        // Becomes index 0, the value of `SoundGroups::PICK`.
        _SoundGroups.push_back(
            {{Effects::PICK_ITEM1, Effects::PICK_ITEM2, Effects::PICK_ITEM3, Effects::PICK_ITEM4}, 0});
    }
}

// Meant to run once: a second call would add another set of extra sources and then throw at the
// first clip number already taken.
void SoundManager::AutoInit() {
    for (int i = 0; i < auxEffectNum; ++i) {
        // Each extra source gets a priority number one lower than the last: 128, 127 and 126 with
        // the default settings.
        auxEffectPlayers.emplace_back(AddSourceObject(GetSceneObject(), "AuxSource" + std::to_string(i),
                                                      auxEffectSTPriority - i, false));
    }
    // A missing shipped clip leaves its number without a clip: that sound is skipped, the rest play.
    for (std::size_t i = 0; i < musicClipList.size(); ++i) {
        if (musicClipList[i]) {
            AddMusic(static_cast<int>(i), musicClipList[i]);
        }
    }
    for (std::size_t i = 0; i < effectClipList.size(); ++i) {
        if (effectClipList[i]) {
            AddEffect(static_cast<int>(i), effectClipList[i]);
        }
    }
    engine::AudioMixer& mixer = engine::AudioMixer::Current();
    // Goes through the maps rather than the lists, since the lists may hold nulls and the clips
    // are dereferenced here.
    for (const auto& [index, clip] : dictMusicClip) {
        mixer.Preload(*clip);
    }
    for (const auto& [index, clip] : dictEffectClip) {
        mixer.Preload(*clip);
    }
}

void SoundManager::AddMusic(int index, std::shared_ptr<const engine::AudioClip> clip) {
    AddClip(dictMusicClip, index, std::move(clip));
}

void SoundManager::AddEffect(int index, std::shared_ptr<const engine::AudioClip> clip) {
    AddClip(dictEffectClip, index, std::move(clip));
}

void SoundManager::ReadSwitches() {
    // A silent run has nothing to mute, and leaves the profile alone for it.
    if (!engine::AudioMixer::Current().IsAudible()) {
        return;
    }
    const bool music = CommonDataCollection::MusicOn();
    const bool sound = CommonDataCollection::SoundOn();
    const bool changed = music != musicOn || sound != soundOn;
    musicOn = music;
    soundOn = sound;
    if (changed) {
        // Setting the same level again recalculates the volume with the new switch and writes it
        // to the sources.
        SetMusicPitch(musicPitch);
        SetEffectPicth(effectPitch);
    }
}

// A switch that is off gives volume 0 but leaves `musicPitch` alone, so switching on again brings
// back the old level.
float SoundManager::MusicVolume() const {
    return musicOn ? musicPitch : 0.0f;
}

float SoundManager::EffectVolume() const {
    return soundOn ? effectPitch : 0.0f;
}

template <typename Visit> void SoundManager::ForEachEffectSource(Visit visit) {
    if (engine::AudioSource* main = mainEffectPlayer.Get()) {
        visit(*main);
    }
    for (const engine::Ref<engine::AudioSource>& aux : auxEffectPlayers) {
        if (engine::AudioSource* source = aux.Get()) {
            visit(*source);
        }
    }
}

// Refuses a missing or busy source, which is how `PlayEffect` moves on to the next one. The loop
// flag is written at every start because the source may last have played a looping effect.
bool SoundManager::StartOn(engine::AudioSource* source, const std::shared_ptr<const engine::AudioClip>& clip,
                           bool isLoop) {
    if (source == nullptr || source->IsPlaying()) {
        return false;
    }
    source->SetVolume(EffectVolume());
    source->SetClip(clip);
    source->SetLoop(isLoop);
    source->Play();
    return true;
}

engine::AudioSource* SoundManager::PlayEffect(Effects effect) {
    return PlayEffect(static_cast<int>(effect), false);
}

engine::AudioSource* SoundManager::PlayEffect(Effects effect, bool isLoop) {
    return PlayEffect(static_cast<int>(effect), isLoop);
}

// With three extra sources up to four effects sound at once, and a fifth is dropped. A looping
// effect holds its source until it is stopped, which leaves one fewer for the rest.
engine::AudioSource* SoundManager::PlayEffect(int index, bool isLoop) {
    const auto found = dictEffectClip.find(index);
    if (found == dictEffectClip.end()) {
        return nullptr;
    }
    if (StartOn(mainEffectPlayer.Get(), found->second, isLoop)) {
        return mainEffectPlayer.Get();
    }
    for (const engine::Ref<engine::AudioSource>& aux : auxEffectPlayers) {
        if (StartOn(aux.Get(), found->second, isLoop)) {
            return aux.Get();
        }
    }
    return nullptr;
}

void SoundManager::PlayMusic(Musics music) {
    PlayMusic(static_cast<int>(music));
}

// Unlike an effect, music does not wait for a free source: the new clip replaces the one the music
// source holds.
void SoundManager::PlayMusic(int index) {
    const auto found = dictMusicClip.find(index);
    engine::AudioSource* source = musicPlayer.Get();
    if (found == dictMusicClip.end() || source == nullptr) {
        return;
    }
    source->SetVolume(MusicVolume());
    source->SetClip(found->second);
    source->Play();
}

// Compares the clip held, not the play state, so it stays true after `StopMusic`.
bool SoundManager::IsMusicPlaying(int index) const {
    const auto found = dictMusicClip.find(index);
    const engine::AudioSource* source = musicPlayer.Get();
    return found != dictMusicClip.end() && source != nullptr && source->Clip() == found->second;
}

void SoundManager::StopEffect() {
    ForEachEffectSource([](engine::AudioSource& source) { source.Stop(); });
}

void SoundManager::StopEffect(Effects effect) {
    StopEffect(static_cast<int>(effect));
}

// Sources are matched by clip, so two numbers that share one clip object are stopped together.
void SoundManager::StopEffect(int index) {
    const std::shared_ptr<const engine::AudioClip> clip = ClipOf(dictEffectClip, index);
    if (!clip) {
        return;
    }
    ForEachEffectSource([&clip](engine::AudioSource& source) {
        if (source.IsPlaying() && source.Clip() == clip) {
            source.Stop();
        }
    });
}

void SoundManager::StopMusic() {
    if (engine::AudioSource* source = musicPlayer.Get()) {
        source->Stop();
    }
}

// The level is stored even without a music source, and while music is switched off it is kept but
// the source gets 0.
void SoundManager::SetMusicPitch(float value) {
    musicPitch = value;
    if (engine::AudioSource* source = musicPlayer.Get()) {
        source->SetVolume(MusicVolume());
    }
}

void SoundManager::SetEffectPicth(float value) {
    effectPitch = value;
    const float volume = EffectVolume();
    ForEachEffectSource([volume](engine::AudioSource& source) { source.SetVolume(volume); });
}

void SoundManager::PlaySoundGroup(SoundGroups group) {
    const auto index = static_cast<std::size_t>(group);
    // The sign is tested on the signed value, because a negative group turns into a huge index
    // once cast to `size_t`.
    if (static_cast<std::int32_t>(group) < 0 || index >= _SoundGroups.size() ||
        _SoundGroups[index].EffectList.empty()) {
        return;
    }
    SoundGroup& soundGroup = _SoundGroups[index];
    const auto count = static_cast<std::int32_t>(soundGroup.EffectList.size());
    // A counter set out of range with the scene object wraps into the list rather than reading past it.
    const std::int32_t next = (soundGroup.Counter % count + count) % count;
    PlayEffect(soundGroup.EffectList[static_cast<std::size_t>(next)], false);
    // Moves on even when every source was busy and the effect was dropped.
    soundGroup.Counter = (next + 1) % count;
}

} // namespace game
