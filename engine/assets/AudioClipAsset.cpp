/*
 * Reads a WAV file to learn its format and length; the samples are freed at once, and the clip is
 * built from the file's path and these figures.
 */
#include "engine/assets/AudioClipAsset.h"

#include "engine/assets/Assets.h"
#include "engine/core/Errors.h"

#include <SDL.h>

namespace engine {

std::shared_ptr<AudioClipAsset> AudioClipAsset::LoadAsset(const std::string& path) {
    const std::optional<std::filesystem::path> file =
        Assets::Resolve(path.ends_with(".wav") ? path : path + ".wav");
    if (!file) {
        return nullptr;
    }
    SDL_AudioSpec spec{};
    Uint8* samples = nullptr;
    Uint32 bytes = 0;
    if (SDL_LoadWAV(file->c_str(), &spec, &samples, &bytes) == nullptr) {
        throw FormatError("Audio clip " + file->string() + " is not a readable WAV: " + SDL_GetError());
    }
    SDL_FreeWAV(samples);
    const int frameBytes = SDL_AUDIO_BITSIZE(spec.format) / 8 * spec.channels;
    // 16-bit stereo has 4 bytes per frame, so 352800 bytes at 44100 Hz last 2 s.
    const double length =
        frameBytes > 0 && spec.freq > 0 ? static_cast<double>(bytes) / frameBytes / spec.freq : 0.0;
    return std::make_shared<AudioClipAsset>(AssetNameOf(path), *file, spec.freq, spec.channels, length);
}

} // namespace engine
