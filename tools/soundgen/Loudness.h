#pragma once

#include "tools/soundgen/SoundFiles.h"

namespace soundgen {

/// What the generator checks on every sound it makes.
struct Measurement {
    double seconds = 0.0;
    /// Highest sample, dBFS.
    double peakDb = 0.0;
    /// Gated loudness, dBFS: the RMS over the 10 ms blocks that are within 20 dB of the loudest block,
    /// so silence before and after a short sound does not count (the gating idea of LUFS, without its
    /// frequency weighting).
    double loudnessDb = 0.0;
    /// Mean sample value.
    double dc = 0.0;
    /// Largest first or last sample: a sound that starts or ends away from zero clicks.
    double edge = 0.0;
    /// Step between the last and the first frame when the sound loops.
    double seamStep = 0.0;
    /// 99.9th percentile of the step between neighbouring frames inside the sound: a seam step above
    /// it would stand out as a click.
    double typicalStep = 0.0;
};

Measurement Measure(const Audio& audio);

/// Scales the sound to `loudnessDb`, softly limiting peaks to `peakDb`.
void Normalise(Audio& ioAudio, double loudnessDb, double peakDb);

} // namespace soundgen
