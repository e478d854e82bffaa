/*
 * Checks how long sounds count as playing, how a full mixer chooses between them, and how clips
 * are read and played. Most tests use a silent mixer, where a sound ends after its length in frame
 * time, so results can be counted in frames. AudioSource plays through the current mixer, which a
 * test may replace by adding its own to the Host before playing. The AudioDevice tests open a
 * device through SDL, whose driver is chosen by an environment variable that must be set before
 * the mixer is created.
 */
#include "support/LogCapture.h"
#include "support/TempAssets.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Errors.h"
#include "engine/core/Host.h"
#include "engine/core/StaticResets.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>

namespace engine {
namespace {

// A silent clip of `seconds` (at 8 kHz, so lengths are exact to the sample).
std::shared_ptr<const AudioClip> Clip(double seconds) {
    // Rounds instead of truncating, so a product just under a whole number does not lose a sample;
    // 0.01 s gives 80 samples.
    return std::make_shared<AudioClip>("clip", "clip.wav", 8000, 1, std::llround(seconds * 8000));
}

// Frames for which a sound started before frame 0 reads as playing.
int FramesPlaying(Host& host, AudioSource& source) {
    int frames = 0;
    // The limit ends the loop if a sound never stops, as a looping one would not.
    while (source.IsPlaying() && frames < 10000) {
        host.Step();
        ++frames;
    }
    return frames;
}

TEST(AudioMixer, SilentSoundsLastTheirClipsLengthInFrameTime) {
    struct Case {
        double seconds;
        float pitch;
        int frames; // at 45 frames per second: ceil(length / pitch * 45)
    };
    // For example, 0.5 s is 22.5 frames and rounds up to 23; 1 s at pitch 2 gives the same, and
    // 0.5 s at pitch 0.5 lasts a full second, 45 frames.
    const Case cases[] = {
        {0.5, 1.0f, 23}, {1.0, 1.0f, 45}, {0.01, 1.0f, 1}, {1.0, 2.0f, 23}, {0.5, 0.5f, 45}};
    for (const Case& c : cases) {
        Host host;
        auto& source = host.GetScene().CreateObject("Source").AddComponent<AudioSource>();
        source.SetClip(Clip(c.seconds));
        source.SetPitch(c.pitch);
        source.Play();
        EXPECT_EQ(FramesPlaying(host, source), c.frames) << c.seconds << " s at pitch " << c.pitch;
        EXPECT_FALSE(AudioMixer::Current().IsAudible());
    }
}

TEST(AudioSource, LoopsUntilStoppedAndRestartsOnPlay) {
    Host host;
    auto& source = host.GetScene().CreateObject("Source").AddComponent<AudioSource>();
    source.SetClip(Clip(0.1));
    source.SetLoop(true);
    source.Play();
    // The clip lasts 4.5 frames, so still playing after 100 means it has looped many times.
    host.Step(100);
    EXPECT_TRUE(source.IsPlaying());
    source.Stop();
    EXPECT_FALSE(source.IsPlaying());

    source.SetLoop(false);
    source.Play();
    host.Step(3);
    source.Play(); // from the beginning again
    // Five frames is the whole clip again; without the restart only two would be left after the
    // three already played.
    EXPECT_EQ(FramesPlaying(host, source), 5);
}

TEST(AudioSource, StopsWhenItsObjectIsDeactivatedOrDestroyed) {
    Host host;
    SceneObject& object = host.GetScene().CreateObject("Source");
    auto& source = object.AddComponent<AudioSource>();
    source.SetClip(Clip(10));
    source.Play();
    object.SetActive(false);
    // Read without stepping a frame: deactivating stops the sound at once.
    EXPECT_EQ(AudioMixer::Current().PlayingCount(), 0);

    object.SetActive(true); // plays on awake by default
    EXPECT_EQ(AudioMixer::Current().PlayingCount(), 1);
    host.GetScene().Destroy(object);
    host.Step();
    EXPECT_EQ(AudioMixer::Current().PlayingCount(), 0);
}

TEST(AudioMixer, AFullMixerDropsSoundsUnlessMoreImportant) {
    Host host;
    // Two channels, so the third sound already finds the mixer full. A lower priority number means
    // a more important sound.
    AudioMixer& mixer = host.AddSubsystem<AudioMixer>(AudioMixer::Output::Silent, 2);
    const AudioVoice first = mixer.Play(Clip(1), {.priority = 100});
    const AudioVoice second = mixer.Play(Clip(1), {.priority = 200});
    EXPECT_FALSE(mixer.Play(Clip(1), {.priority = 200})) << "as important as the least: dropped";
    const AudioVoice urgent = mixer.Play(Clip(1), {.priority = 10});
    ASSERT_TRUE(urgent);
    EXPECT_FALSE(mixer.IsPlaying(second)) << "the least important sound gives way";
    EXPECT_TRUE(mixer.IsPlaying(first));
    // The channel number is reused, so a voice needs more than its channel to be told apart from
    // the one that follows it.
    EXPECT_EQ(urgent.channel, second.channel);
    mixer.Stop(second); // a stale voice stops nothing
    EXPECT_TRUE(mixer.IsPlaying(urgent));

    // A 1 s clip lasts 45 frames, so 46 see both sounds out.
    host.Step(46);
    EXPECT_EQ(mixer.PlayingCount(), 0);
    EXPECT_TRUE(mixer.Play(Clip(1), {.priority = 256})) << "finished sounds free their channels";
    EXPECT_THROW(AudioMixer(AudioMixer::Output::Silent, 0), ArgumentOutOfRangeError);
}

// Through SDL2_mixer's dummy driver: a real device that plays into nothing.
class AudioDevice : public ::testing::Test {
protected:
    // The last argument overwrites a value already present. The setting belongs to the process and
    // remains after the test.
    void SetUp() override { setenv("SDL_AUDIODRIVER", "dummy", 1); }
};

TEST_F(AudioDevice, PlaysWavAndOggClipsWithoutErrors) {
    testsupport::LogCapture log;
    testsupport::TempAssets assets;
    assets.WriteWav("Audio/tick.wav", 22050, 22050);
    Host host;
    AudioMixer& mixer = host.AddSubsystem<AudioMixer>(AudioMixer::Output::Device);
    ASSERT_TRUE(mixer.IsAudible());
    EXPECT_EQ(&AudioMixer::Current(), &mixer);

    auto& source = host.GetScene().CreateObject("Source").AddComponent<AudioSource>();
    source.SetClip(LoadAsset<AudioClip>("Audio/tick"));
    source.SetPitch(1.5f);
    source.Play();
    EXPECT_TRUE(source.IsPlaying());
    source.SetVolume(0.25f);
    source.Stop();
    EXPECT_FALSE(source.IsPlaying());

    // The music the game ships, decoded by the device.
    Assets::SetRoot({});
    // Comes from the default asset folder, because the root was reset just above; the temporary
    // folder holds only the tick.
    const auto music = LoadAsset<AudioClip>("Audio/Music/bgm_main");
    ASSERT_NE(music, nullptr);
    source.SetClip(music);
    source.SetPitch(1.0f);
    source.SetLoop(true);
    source.Play();
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_TRUE(log.Messages(LogType::Error).empty());
    EXPECT_TRUE(log.Messages(LogType::Warning).empty());
}

TEST_F(AudioDevice, NoDeviceMeansASilentMixerThatSaysSoOnce) {
    // Replaces the dummy driver from SetUp with a name SDL does not know, so opening the device
    // fails.
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    // Puts static state back to its start, so that a warning given earlier in the process cannot
    // keep this one from appearing.
    StaticResets::ResetAll();
    testsupport::LogCapture log;
    // Two hosts each fail to open the device, yet the log must hold one warning for both.
    for (int i = 0; i < 2; ++i) {
        Host host;
        AudioMixer& mixer = host.AddSubsystem<AudioMixer>(AudioMixer::Output::Device);
        EXPECT_FALSE(mixer.IsAudible());
        auto& source = host.GetScene().CreateObject("Source").AddComponent<AudioSource>();
        source.SetClip(Clip(0.5));
        source.Play();
        EXPECT_EQ(FramesPlaying(host, source), 23) << "same timing as a silent run";
    }
    ASSERT_EQ(log.Messages(LogType::Warning).size(), 1u);
    EXPECT_NE(log.Messages(LogType::Warning)[0].find("Sound is off"), std::string::npos);
}

TEST(AudioClip, ReadsWavAndOggHeaders) {
    // Loaded before TempAssets exists, so the path leads to the game's own music.
    const auto music = LoadAsset<AudioClip>("Audio/Music/bgm_main");
    ASSERT_NE(music, nullptr);
    EXPECT_EQ(music->Frequency(), 44100);
    EXPECT_EQ(music->Channels(), 2);
    EXPECT_GE(music->Length(), 60.0);

    testsupport::TempAssets assets;
    assets.WriteWav("Audio/pop.wav", 22050, 11025);
    // Begins with the Ogg page mark but has no header behind it, so recognising the mark alone is
    // not enough.
    assets.WriteText("Audio/broken.ogg", "OggS but nothing more");
    const auto pop = LoadAsset<AudioClip>("Audio/pop");
    ASSERT_NE(pop, nullptr);
    EXPECT_DOUBLE_EQ(pop->Length(), 0.5);
    EXPECT_THROW(LoadAsset<AudioClip>("Audio/broken"), FormatError);
    EXPECT_EQ(LoadAsset<AudioClip>("Audio/none"), nullptr);
}

} // namespace
} // namespace engine
