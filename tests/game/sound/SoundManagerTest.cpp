/*
 * Drives the sound manager through a headless host and checks which audio source takes each
 * effect, what is dropped, and how volumes and profile switches reach the sources. The fixture
 * gives each test its own host and counts busy effect sources. Time passes only through
 * Host::Step, so sounds started without a step between them overlap. Tests that need other clips
 * or an audible mixer set those up before first asking for the manager, because the first request
 * makes it.
 */
#include "support/LogCapture.h"
#include "support/TempAssets.h"
#include "support/TempDataDir.h"

#include "data/CommonDataCollection.h"
#include "sound/SoundManager.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Errors.h"
#include "engine/core/Host.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>

namespace game {
namespace {

using engine::AudioSource;

// A clip with only a length: the silent mixer needs no samples.
std::shared_ptr<const engine::AudioClip> Clip(const char* name, double seconds) {
    // The last argument is the length in samples at 8000 per second: 5.0 seconds give 40,000, and
    // 0.1 seconds give 800.
    return std::make_shared<engine::AudioClip>(name, name, 8000, 1, std::llround(seconds * 8000));
}

// A fresh profile and a headless host; the manager is made on first use with the shipped clips.
class SoundManagerTest : public ::testing::Test {
protected:
    // Members are built in this order and destroyed in reverse, so the data folder is there before
    // the host and outlives it.
    testsupport::TempDataDir data;
    engine::Host host;

    // The first call makes the manager, so anything that must be in place at its start has to come
    // before it. Later calls return the same object.
    SoundManager& Manager() { return SoundManager::Instance(); }

    // Steps until no effect source plays (at most 2 s).
    void StepUntilEffectsEnd() {
        // The host runs 45 steps a second, so 90 steps are 2 seconds. A looping effect does not
        // end by itself and would run into this limit.
        for (int i = 0; i < 90 && EffectsPlaying() > 0; ++i) {
            host.Step();
        }
        // A failed ASSERT leaves only this helper; the calling test goes on.
        ASSERT_EQ(EffectsPlaying(), 0);
    }

    // Counts the main source and the extras, looping or not. Music is left out.
    int EffectsPlaying() {
        int playing = Manager().mainEffectPlayer->IsPlaying() ? 1 : 0;
        for (const auto& aux : Manager().AuxEffectPlayers()) {
            playing += aux->IsPlaying() ? 1 : 0;
        }
        return playing;
    }

    // An effect's enum value is its index in the clip list; at() throws if the list is too short
    // for it.
    const engine::AudioClip* EffectClip(Effects effect) {
        return Manager().effectClipList.at(static_cast<std::size_t>(effect)).get();
    }
};

TEST_F(SoundManagerTest, MakesThreeExtraSourcesAndKnowsEveryShippedClip) {
    SoundManager& manager = Manager();
    ASSERT_EQ(manager.AuxEffectPlayers().size(), 3u);
    for (int i = 0; i < 3; ++i) {
        const AudioSource& aux = *manager.AuxEffectPlayers()[static_cast<std::size_t>(i)];
        EXPECT_EQ(aux.GetSceneObject().Name(), "AuxSource" + std::to_string(i));
        // Priorities fall with the index: 128, 127, 126.
        EXPECT_EQ(aux.Priority(), 128 - i);
        EXPECT_FALSE(aux.Loop());
        EXPECT_EQ(aux.GetSceneObject().Parent(), &manager.GetSceneObject());
    }
    ASSERT_EQ(manager.effectClipList.size(), SoundManager::EffectCount);
    for (std::size_t i = 0; i < SoundManager::EffectCount; ++i) {
        // This has to be an ASSERT, since the next lines dereference the clip.
        ASSERT_NE(manager.effectClipList[i], nullptr) << SoundManager::EffectClipNames[i];
        EXPECT_GT(manager.effectClipList[i]->Length(), 0.02) << SoundManager::EffectClipNames[i];
        EXPECT_LE(manager.effectClipList[i]->Length(), 1.5) << SoundManager::EffectClipNames[i];
    }
    ASSERT_EQ(manager.musicClipList.size(), 1u);
    EXPECT_GE(manager.musicClipList[0]->Length(), 60.0);
    // Index 0 is already filled in both lists, and adding there again throws instead of replacing
    // the clip.
    EXPECT_THROW(manager.AddEffect(0, manager.effectClipList[0]), engine::ArgumentError);
    EXPECT_THROW(manager.AddMusic(0, manager.musicClipList[0]), engine::ArgumentError);
}

TEST_F(SoundManagerTest, EffectsTakeTheMainSourceFirstThenExtrasInOrderAndAreDroppedWhenAllAreBusy) {
    SoundManager& manager = Manager();
    // The order in which sources are expected to be taken: main first, then the extras by index.
    const AudioSource* expected[] = {manager.mainEffectPlayer.Get(), manager.AuxEffectPlayers()[0].Get(),
                                     manager.AuxEffectPlayers()[1].Get(),
                                     manager.AuxEffectPlayers()[2].Get()};
    const Effects effects[] = {Effects::POP, Effects::HIT, Effects::DAGGER_EMIT, Effects::POP_CRAB};
    for (int i = 0; i < 4; ++i) {
        // No step runs between these calls, so each effect still holds its source when the next
        // one looks for a free one.
        EXPECT_EQ(manager.PlayEffect(effects[i]), expected[i]) << "effect " << i;
    }
    EXPECT_EQ(manager.PlayEffect(Effects::HIT), nullptr) << "every source is busy";
    EXPECT_EQ(EffectsPlaying(), 4);
    // The refused fifth effect must not have replaced a clip on any of the four sources.
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(expected[i]->Clip().get(), EffectClip(effects[i])) << "nothing playing is cut off";
    }

    // The main source is preferred as soon as it is free, though extras are busy.
    manager.mainEffectPlayer->Stop();
    EXPECT_EQ(manager.PlayEffect(Effects::WIN), manager.mainEffectPlayer.Get());

    StepUntilEffectsEnd();
    EXPECT_EQ(manager.PlayEffect(Effects::POP), manager.mainEffectPlayer.Get());
    // EffectCount is one past the last index. This and -1 both give null rather than an exception.
    EXPECT_EQ(manager.PlayEffect(static_cast<int>(SoundManager::EffectCount), false), nullptr);
    EXPECT_EQ(manager.PlayEffect(-1, false), nullptr);
}

TEST_F(SoundManagerTest, PickGroupCyclesItsEffectsAndAdvancesEvenWhenDropped) {
    SoundManager& manager = Manager();
    const Effects picks[] = {Effects::PICK_ITEM1, Effects::PICK_ITEM2, Effects::PICK_ITEM3,
                             Effects::PICK_ITEM4};
    // Four picks with no step between them spread over all four sources, so each pick's clip can
    // be read afterwards.
    for (int i = 0; i < 4; ++i) {
        manager.PlaySoundGroup(SoundGroups::PICK);
    }
    EXPECT_EQ(manager.mainEffectPlayer->Clip().get(), EffectClip(picks[0]));
    for (int i = 0; i < 3; ++i) {
        // The main source took picks[0], so extra i holds picks[i + 1].
        EXPECT_EQ(manager.AuxEffectPlayers()[static_cast<std::size_t>(i)]->Clip().get(),
                  EffectClip(picks[i + 1]));
    }
    StepUntilEffectsEnd();
    manager.PlaySoundGroup(SoundGroups::PICK); // the fifth wraps to the first
    EXPECT_EQ(manager.mainEffectPlayer->Clip().get(), EffectClip(picks[0]));

    // The main source still plays the fifth pick, so three hits on the extras leave no source
    // free.
    for (int i = 0; i < 3; ++i) {
        manager.PlayEffect(Effects::HIT);
    }
    manager.PlaySoundGroup(SoundGroups::PICK); // PICK_ITEM2, dropped: every source busy
    StepUntilEffectsEnd();
    // The dropped call used up picks[1], so this one plays picks[2].
    manager.PlaySoundGroup(SoundGroups::PICK);
    EXPECT_EQ(manager.mainEffectPlayer->Clip().get(), EffectClip(picks[2]));
    // Seven calls in a group of four: 7 mod 4 = 3, with the dropped call counted.
    EXPECT_EQ(manager._SoundGroups[0].Counter, 3);

    manager.PlaySoundGroup(static_cast<SoundGroups>(1)); // no such group: ignored
    manager.PlaySoundGroup(static_cast<SoundGroups>(-1));
    EXPECT_EQ(manager._SoundGroups[0].Counter, 3);
}

TEST_F(SoundManagerTest, LoopingEffectsHoldTheirSourceUntilStopped) {
    SoundManager& manager = Manager();
    AudioSource* airFlow = manager.PlayEffect(Effects::AIR_FLOW, true);
    AudioSource* pop = manager.PlayEffect(Effects::POP, true);
    ASSERT_NE(airFlow, nullptr);
    ASSERT_NE(pop, nullptr);
    // 200 steps are about 4.4 seconds, longer than the 1.5 seconds a shipped effect may last, so
    // only looping keeps these two sources busy.
    host.Step(200);
    EXPECT_TRUE(airFlow->IsPlaying());
    EXPECT_TRUE(pop->IsPlaying());
    manager.StopEffect(Effects::POP);
    EXPECT_FALSE(pop->IsPlaying());
    EXPECT_TRUE(airFlow->IsPlaying()) << "stopping one effect leaves the others";
    manager.StopEffect(Effects::WIN); // not playing: nothing happens
    EXPECT_TRUE(airFlow->IsPlaying());
    manager.PlayEffect(Effects::HIT);
    // Without an argument it stops every effect source, the two kinds alike: the looping air flow
    // and the single hit.
    manager.StopEffect();
    EXPECT_EQ(EffectsPlaying(), 0);
}

TEST_F(SoundManagerTest, EffectVolumeAppliesToPlayingAndLaterEffects) {
    SoundManager& manager = Manager();
    AudioSource* first = manager.PlayEffect(Effects::POP);
    AudioSource* second = manager.PlayEffect(Effects::HIT);
    // This call sets the volume of the effects, as the checks below show: Volume falls to 0 while
    // Pitch stays at 1.
    manager.SetEffectPicth(0.0f);
    EXPECT_FLOAT_EQ(manager.GetEffectPitch(), 0.0f);
    EXPECT_FLOAT_EQ(first->Volume(), 0.0f);
    EXPECT_FLOAT_EQ(second->Volume(), 0.0f);
    // An effect started later takes the stored volume at once, with no step needed.
    EXPECT_FLOAT_EQ(manager.PlayEffect(Effects::WIN)->Volume(), 0.0f);
    EXPECT_FLOAT_EQ(first->Pitch(), 1.0f) << "the volume setters never touch pitch";
}

TEST_F(SoundManagerTest, MusicLoopsSwitchesAndStays) {
    engine::SceneObject& object = host.GetScene().CreateObject("SoundManager");
    // The object stays inactive while the component is added and its lists are filled, so it wakes
    // with these clips already in place. This must come before any use of Manager(), or Instance
    // would already have made another one.
    object.SetActive(false);
    auto& manager = object.AddComponent<SoundManager>();
    manager.musicClipList = {Clip("calm", 5.0), Clip("battle", 3.0)};
    manager.effectClipList = {Clip("click", 0.1)};
    object.SetActive(true);
    ASSERT_EQ(&SoundManager::Instance(), &manager);

    // Sets the music volume before any music plays; the value is applied when playing starts.
    manager.SetMusicPitch(0.5f);
    manager.PlayMusic(0);
    // 12 seconds of steps against a 5 second clip: it has wrapped twice and is 2 seconds into its
    // third round.
    host.Step(45 * 12); // more than twice the clip
    AudioSource& music = *manager.musicPlayer;
    EXPECT_TRUE(music.IsPlaying());
    EXPECT_FLOAT_EQ(music.Volume(), 0.5f);
    EXPECT_TRUE(manager.IsMusicPlaying(0));

    manager.PlayMusic(1);
    EXPECT_TRUE(manager.IsMusicPlaying(1));
    EXPECT_FALSE(manager.IsMusicPlaying(0));
    manager.PlayMusic(7); // no such music: the current one goes on
    EXPECT_TRUE(manager.IsMusicPlaying(1));
    EXPECT_FALSE(manager.IsMusicPlaying(7));
    // 7 seconds is again more than two rounds of the 3 second clip, so the second piece loops as
    // well.
    host.Step(45 * 7);
    EXPECT_TRUE(music.IsPlaying());

    manager.StopMusic();
    EXPECT_FALSE(music.IsPlaying());
    // IsMusicPlaying tells which clip is on the source, not whether it sounds; ask the source
    // itself for that.
    EXPECT_TRUE(manager.IsMusicPlaying(1)) << "the clip stays on the music source";
}

TEST_F(SoundManagerTest, ProfileSwitchesMuteMusicAndEffects) {
    // SDL reads this variable when audio is opened, so it must be set before the mixer is added.
    // The dummy driver needs no sound hardware.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_TRUE(host.AddSubsystem<engine::AudioMixer>(engine::AudioMixer::Output::Device).IsAudible());
    // Switched off before the manager exists, so this also covers music that starts out muted.
    CommonDataCollection::SetMusicOn(false);
    SoundManager& manager = Manager();
    manager.SetMusicPitch(0.5f);
    manager.PlayMusic(Musics::BGM_MAIN);
    AudioSource& music = *manager.musicPlayer;
    EXPECT_TRUE(music.IsPlaying()) << "muted music still runs, so it is in step when unmuted";
    EXPECT_FLOAT_EQ(music.Volume(), 0.0f);
    // Looped so that it is still playing when the switches change below.
    AudioSource* pop = manager.PlayEffect(Effects::POP, true);
    EXPECT_FLOAT_EQ(pop->Volume(), 1.0f);

    CommonDataCollection::SetSoundOn(false);
    CommonDataCollection::SetMusicOn(true);
    // Sources that already play follow a switch after a step, whereas the hit played below starts
    // muted.
    host.Step();
    EXPECT_FLOAT_EQ(pop->Volume(), 0.0f);
    EXPECT_FLOAT_EQ(manager.PlayEffect(Effects::HIT)->Volume(), 0.0f);
    // Unmuting brings back the 0.5 set earlier, not full volume.
    EXPECT_FLOAT_EQ(music.Volume(), 0.5f);
    EXPECT_FLOAT_EQ(manager.GetEffectPitch(), 1.0f) << "the stored volume is kept";

    CommonDataCollection::SetSoundOn(true);
    host.Step();
    EXPECT_FLOAT_EQ(pop->Volume(), 1.0f);
}

TEST_F(SoundManagerTest, PlaysThroughTheDummyDeviceWithoutAudioErrors) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    // Capturing starts before the mixer is added, so messages from opening the device are seen
    // too.
    testsupport::LogCapture log;
    engine::AudioMixer& mixer = host.AddSubsystem<engine::AudioMixer>(engine::AudioMixer::Output::Device);
    ASSERT_TRUE(mixer.IsAudible());
    SoundManager& manager = Manager();
    manager.SetMusicPitch(0.5f);
    manager.PlayMusic(Musics::BGM_MAIN);
    for (int frame = 0; frame < 90; ++frame) {
        // Goes through the effect indices in order and wraps at EffectCount. With one or more
        // requests a frame many find no free source, and those drops must not log anything.
        manager.PlayEffect(static_cast<int>(frame % SoundManager::EffectCount), false);
        if (frame % 7 == 0) {
            manager.PlaySoundGroup(SoundGroups::PICK);
        }
        host.Step();
    }
    EXPECT_TRUE(manager.musicPlayer->IsPlaying());
    EXPECT_GT(EffectsPlaying(), 0);
    // The text after << is evaluated only when the check fails, so [0] is not read from an empty
    // list.
    EXPECT_TRUE(log.Messages(engine::LogType::Error).empty()) << log.Messages(engine::LogType::Error)[0];
    EXPECT_TRUE(log.Messages(engine::LogType::Warning).empty());
}

// One effect file the game cannot read costs that effect alone: it is named, and the music and every
// other effect still play.
TEST(SoundManagerClips, AnUnreadableEffectIsSkippedAndNamedAndTheRestPlay) {
    testsupport::TempDataDir data;
    testsupport::TempAssets assets;
    // The copy and the damaged file must both be ready before Instance() is first called, since
    // that is when the clips are loaded.
    std::filesystem::copy(POP_TEST_ASSETS_DIR, assets.Root(), std::filesystem::copy_options::recursive);
    assets.WriteText("Audio/Effects/pop.wav", "RIFF\x04\x00\x00\x00WAVEgarbage");
    testsupport::LogCapture log;
    engine::Host host;
    SoundManager& manager = SoundManager::Instance();
    const auto pop = static_cast<std::size_t>(Effects::POP);
    // The slot stays as a null entry, so the other effects keep the indices their enum values
    // stand for.
    EXPECT_EQ(manager.effectClipList.at(pop), nullptr);
    for (std::size_t i = 0; i < SoundManager::EffectCount; ++i) {
        if (i != pop) {
            EXPECT_NE(manager.effectClipList[i], nullptr) << SoundManager::EffectClipNames[i];
        }
    }
    ASSERT_EQ(log.Messages(engine::LogType::Error).size(), 1u);
    EXPECT_TRUE(log.Contains("Sound Effects/pop is skipped")) << log.Messages(engine::LogType::Error)[0];

    manager.PlayMusic(Musics::BGM_MAIN);
    manager.PlayEffect(static_cast<int>(Effects::POP), false);
    // The unreadable effect takes no source, so the main one is still free for the hit.
    manager.PlayEffect(static_cast<int>(Effects::HIT), false);
    host.Step();
    EXPECT_TRUE(manager.musicPlayer->IsPlaying());
    EXPECT_TRUE(manager.mainEffectPlayer->IsPlaying()) << "the hit plays";
}

} // namespace
} // namespace game
