#pragma once

#include "tools/soundgen/SoundFiles.h"

#include "sound/SoundManager.h"

namespace soundgen {

/// Gated loudness every effect is scaled to, dBFS.
constexpr double EffectLoudnessDb = -16.0;
/// Gated loudness of the music, dBFS: it sits under the effects.
constexpr double MusicLoudnessDb = -20.0;
/// No sample above this, dBFS.
constexpr double PeakLimitDb = -1.0;

/// The effect's sound, mono, before normalising.
Audio MakeEffect(game::Effects effect);
/// The main music: 64 s at 120 beats a minute, stereo, and a loop by construction (every note's tail
/// past the end is folded onto the start).
Audio MakeMusic();

} // namespace soundgen
