/*
 * Plays clips through SDL2_mixer by decoding each file once to float stereo and handing the chunk
 * to a numbered channel. A play request goes through the decode cache, which resamples a copy when
 * the pitch is not 1, and the mixed channels then pass through the limiter on the audio thread.
 * The device must be open before anything is decoded, because SDL2_mixer converts chunks to the
 * open device's format as it loads them. The cache owns the chunks until the device is destroyed,
 * so callers must not free them.
 */
#include "engine/audio/SdlAudioDevice.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/PeakLimiter.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include <SDL.h>
#include <SDL_mixer.h>

namespace engine {

namespace {

constexpr int OutputFrequency = 44100;
constexpr int OutputChannels = 2;
// Frames per device callback: 1024 / 44100 is about 23 ms of sound.
constexpr int BufferFrames = 1024;

// Maps 0..1 to SDL2_mixer's 0..128, so 0.5 gives 64. The clamp matters below 0 too: `Mix_Volume`
// takes a negative value as a query and changes nothing.
int MixVolume(float volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

// A copy of `chunk` played `pitch` times faster, by linear interpolation of the float stereo frames.
Mix_Chunk* Resample(const Mix_Chunk& chunk, float pitch) {
    const auto* in = reinterpret_cast<const float*>(chunk.abuf);
    const std::size_t inFrames = chunk.alen / (sizeof(float) * OutputChannels);
    // Pitch 2 turns 1000 frames into 500, pitch 0.5 into 2000.
    const auto outFrames = static_cast<std::size_t>(static_cast<double>(inFrames) / pitch);
    // Interpolation needs two frames; with fewer, the unsigned `inFrames - 2` below would wrap
    // around.
    if (inFrames < 2 || outFrames == 0) {
        return nullptr;
    }
    const std::size_t bytes = outFrames * sizeof(float) * OutputChannels;
    // Taken from SDL's allocator because `Mix_FreeChunk` releases it with SDL's free.
    auto* out = static_cast<float*>(SDL_malloc(bytes));
    if (out == nullptr) {
        return nullptr;
    }
    for (std::size_t frame = 0; frame < outFrames; ++frame) {
        const double at = static_cast<double>(frame) * pitch;
        // Keeps `left + 1` inside the input. With 4 frames at pitch 0.5, output frame 7 reads at
        // 3.5: `left` stays 2 and `t` is capped at 1, which repeats the last frame.
        const std::size_t left = std::min(static_cast<std::size_t>(at), inFrames - 2);
        const double t = std::min(at - static_cast<double>(left), 1.0);
        for (int c = 0; c < OutputChannels; ++c) {
            const double a = in[left * OutputChannels + c];
            const double b = in[(left + 1) * OutputChannels + c];
            out[frame * OutputChannels + c] = static_cast<float>(a + (b - a) * t);
        }
    }
    Mix_Chunk* result = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(out), static_cast<Uint32>(bytes));
    if (result == nullptr) {
        SDL_free(out);
        return nullptr;
    }
    result->allocated = 1; // Mix_FreeChunk frees the samples too
    return result;
}

// SDL2_mixer's post-mix hook, on the audio thread: the whole mixed buffer runs through the limiter.
void LimitMix(void* limiter, Uint8* stream, int bytes) {
    static_cast<PeakLimiter*>(limiter)->Process(
        reinterpret_cast<float*>(stream), static_cast<std::size_t>(bytes) / (sizeof(float) * OutputChannels));
}

} // namespace

std::unique_ptr<SdlAudioDevice> SdlAudioDevice::Open(int channels, std::string& outWhyNot) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        outWhyNot = std::string("no audio driver: ") + SDL_GetError();
        return nullptr;
    }
    // Ogg support is loaded here; WAV needs nothing.
    Mix_Init(MIX_INIT_OGG);
    // No allowed changes: SDL converts to whatever the hardware wants, so our chunks are always float
    // stereo at 44.1 kHz. Float sums do not saturate, so the limiter sees the true peaks of the mix.
    if (Mix_OpenAudioDevice(OutputFrequency, AUDIO_F32SYS, OutputChannels, BufferFrames, nullptr, 0) != 0) {
        // The reason is read before the shutdown calls, which may replace SDL's error text.
        outWhyNot = std::string("no audio device: ") + Mix_GetError();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    Mix_AllocateChannels(channels);
    // Headroom, so the limiter works only where several loud effects meet over the music.
    Mix_MasterVolume(MIX_MAX_VOLUME * 7 / 10);
    // The hook keeps the limiter's address, which stays valid when the `unique_ptr` is moved
    // because the device itself stays on the heap.
    std::unique_ptr<SdlAudioDevice> device(new SdlAudioDevice());
    Mix_SetPostMix(LimitMix, &device->limiter);
    return device;
}

SdlAudioDevice::SdlAudioDevice() : limiter(OutputChannels, OutputFrequency) {}

SdlAudioDevice::~SdlAudioDevice() {
    // The hook goes first, so the audio thread no longer uses the limiter when it is destroyed.
    Mix_SetPostMix(nullptr, nullptr);
    Mix_HaltChannel(-1);
    for (auto& [file, clip] : decoded) {
        for (auto& [pitch, chunk] : clip.pitched) {
            Mix_FreeChunk(chunk);
        }
        if (clip.original != nullptr) {
            Mix_FreeChunk(clip.original);
        }
    }
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlAudioDevice::Decode(const AudioClip& clip, float pitch) {
    // Keyed by path, so clips naming the same file share one decoded chunk.
    Decoded& entry = decoded[clip.File().native()];
    // `failed` keeps a bad file from being read and logged again at each play.
    if (entry.original == nullptr && !entry.failed) {
        entry.original = Mix_LoadWAV(clip.File().c_str());
        if (entry.original == nullptr) {
            entry.failed = true;
            Log::Error("Cannot decode audio clip " + clip.File().string() + ": " + Mix_GetError());
        }
    }
    // Rounding lets close pitches share a copy: 1.2601 and 1.26 both give 1260. A pitch that
    // rounds to zero or below plays the original at normal speed.
    const int milli = static_cast<int>(std::lround(pitch * 1000.0f));
    if (entry.original == nullptr || milli == 1000 || milli <= 0) {
        return entry.original;
    }
    for (const auto& [known, chunk] : entry.pitched) {
        if (known == milli) {
            return chunk;
        }
    }
    // Uses the rounded pitch, so the copy matches its key whichever request made it.
    Mix_Chunk* chunk = Resample(*entry.original, static_cast<float>(milli) / 1000.0f);
    // Falls back to the unshifted sound. The original is not added to `pitched`, or the destructor
    // would free it twice.
    if (chunk == nullptr) {
        return entry.original;
    }
    entry.pitched.emplace_back(milli, chunk);
    return chunk;
}

bool SdlAudioDevice::Play(int channel, const AudioClip& clip, const AudioPlayback& playback) {
    Mix_Chunk* chunk = Decode(clip, playback.pitch);
    if (chunk == nullptr) {
        return false;
    }
    // Set before the start, so the sound does not begin at the volume the channel's last sound
    // left.
    Mix_Volume(channel, MixVolume(playback.volume));
    // A loop count of -1 repeats until halted, 0 plays once; a failed start returns -1, which does
    // not match `channel`.
    return Mix_PlayChannel(channel, chunk, playback.loop ? -1 : 0) == channel;
}

void SdlAudioDevice::Stop(int channel) {
    Mix_HaltChannel(channel);
}

bool SdlAudioDevice::Playing(int channel) const {
    return Mix_Playing(channel) != 0;
}

void SdlAudioDevice::SetVolume(int channel, float volume) {
    Mix_Volume(channel, MixVolume(volume));
}

} // namespace engine
