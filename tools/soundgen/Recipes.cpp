/*
 * Synthesises the effects and the music loop from short tones and noise bursts. An effect is a
 * mono buffer: its first layer sets it up, further layers are mixed in at an offset in seconds
 * with a gain, and the finished mix has its offset removed and its ends faded. The music works the
 * other way round: a stereo buffer of fixed length is made first, and drums, bass, chords and
 * melody add their notes into it, wrapping at the end. Those four parts share one clock and one
 * chord table, so they stay in step without knowing of each other.
 */
#include "tools/soundgen/Recipes.h"

#include <array>
#include <cmath>
#include <stdexcept>

namespace soundgen {

namespace {

using game::Effects;

// Equal temperament around note 69 at 440 Hz: twelve notes up doubles the frequency, so 81 gives
// 880 Hz and 57 gives 220 Hz.
double Midi(double note) {
    return 440.0 * std::pow(2.0, (note - 69.0) / 12.0);
}

// Tone and BandNoise take their pitch as a function of time, so a steady pitch has to be wrapped
// in one.
auto Constant(double value) {
    return [value](double) { return value; };
}

// The returned envelope holds copies of its settings, so it stays valid after this call has
// returned.
auto Decay(double attack, double decay, double gain = 1.0) {
    return [=](double t) { return gain * Pluck(attack, decay, t); };
}

// The body every balloon pop shares: a bright burst of noise falling in pitch, and a low thump.
Samples PopBody(double brightness, std::uint32_t seed) {
    // Brightness moves only the start of the sweep; the end stays at 700 Hz. At 1.5 the noise
    // falls from 4800 Hz, at 0.8 from 2560 Hz.
    Samples out = BandNoise(
        0.18, [=](double t) { return Sweep(3200.0 * brightness, 700.0, 0.08, t); }, 1.2, Decay(0.001, 0.03),
        seed);
    // The thump takes neither brightness nor seed, so it is the same in each pop and ties the
    // variants together.
    MixInto(out,
            Tone(
                0.12, [](double t) { return Sweep(190.0, 60.0, 0.08, t); }, Decay(0.002, 0.04)),
            0.0, 0.7);
    return out;
}

Samples Bell(double frequency, double seconds, double decay) {
    return Tone(seconds, Constant(frequency), Decay(0.002, decay), {1.0, 0.0, 0.25, 0.0, 0.0, 0.08});
}

// Starts the notes `step` seconds apart and lets them overlap. With step 0.07 and decay 0.08,
// three notes start at 0, 0.07 and 0.14 s; the first two last 0.24 s and the last 0.4 s, so the
// result is 0.54 s long. No notes give an empty buffer.
Samples Arpeggio(const std::vector<double>& notes, double step, double decay,
                 const std::vector<double>& harmonics) {
    Samples out;
    for (std::size_t i = 0; i < notes.size(); ++i) {
        // The last note has nothing after it to cover its cut, so it gets five decay times to die
        // away instead of three.
        const double length = (i + 1 == notes.size() ? 5.0 : 3.0) * decay;
        MixInto(out, Tone(length, Constant(Midi(notes[i])), Decay(0.003, decay), harmonics),
                step * static_cast<double>(i));
    }
    return out;
}

// The second bell enters at 0.06 s, while the first, 0.08 s long, still sounds, so the two run
// together without a gap. The callers pass pairs five semitones apart and only move the pair up
// for the higher items.
Samples Coin(double first, double second) {
    Samples out = Bell(Midi(first), 0.08, 0.05);
    MixInto(out, Bell(Midi(second), 0.3, 0.09), 0.06);
    return out;
}

// The band's pitch climbs from `from` to `peak` during the first 45% of the time, then moves to
// `to` in the rest. For 0.6 s the turn comes at 0.27 s, leaving 0.33 s for the second sweep.
Samples Whoosh(double seconds, double from, double peak, double to, std::uint32_t seed) {
    const double half = seconds * 0.45;
    return BandNoise(
        seconds,
        [=](double t) {
            return t < half ? Sweep(from, peak, half, t) : Sweep(peak, to, seconds - half, t - half);
        },
        0.9,
        [=](double t) {
            // A half sine over the whole sound, held back further by a ramp until the turn. The
            // ramp reaches 1 exactly at `half`, so the level does not jump there, and the `min`
            // keeps the sine from going negative past the end.
            return std::sin(std::numbers::pi * std::min(t / seconds, 1.0)) * (t < half ? t / half : 1.0);
        },
        seed);
}

// Builds the raw mix for one effect. The switch has no default, so a value without a case drops
// through to the throw at the bottom; a new effect needs its own case here. Noise layers take
// fixed seeds, and changing one changes that sound.
Samples Effect(Effects effect) {
    switch (effect) {
    case Effects::CLAIM:
        return Arpeggio({84, 88, 91}, 0.07, 0.08, {1.0, 0.0, 0.2});
    case Effects::COLLECT: {
        Samples out = Bell(Midi(93), 0.25, 0.06);
        MixInto(out, Bell(Midi(100), 0.25, 0.06), 0.05, 0.7);
        return out;
    }
    case Effects::UPGRADE: {
        Samples out = Arpeggio({72, 76, 79, 84}, 0.09, 0.12, {1.0, 0.45, 0.25, 0.12});
        // The main run starts its last note at 0.27 s; the quiet sparkle enters one step later, at
        // 0.36 s, while that note still rings.
        MixInto(out, Arpeggio({96, 100, 103}, 0.05, 0.06, {1.0}), 0.36, 0.35);
        return out;
    }
    case Effects::UPGRADE2:
        return Arpeggio({67, 72, 76, 79}, 0.07, 0.1, {1.0, 0.3, 0.2});
    case Effects::TAB_SWITCH:
        return Tone(0.05, Constant(1400.0), Decay(0.001, 0.008), {1.0, 0.3});
    case Effects::OPENBOX: {
        Samples out = Whoosh(0.25, 400.0, 1600.0, 900.0, 51);
        // The whoosh turns at about 0.11 s, so the chime enters at 0.15 s over its falling half.
        MixInto(out, Arpeggio({79, 84, 88}, 0.05, 0.07, {1.0, 0.0, 0.2}), 0.15, 0.8);
        return out;
    }
    case Effects::SUCCESS:
        return Arpeggio({76, 84}, 0.12, 0.15, {1.0, 0.4, 0.2});
    case Effects::DAGGER_EMIT:
        return Whoosh(0.16, 1200.0, 4200.0, 2500.0, 71);
    case Effects::DAGGER_SPIN: {
        // A metallic "shing": inharmonic partials that ring briefly over a snip of noise.
        Samples out = Tone(0.25, Constant(2350.0), Decay(0.001, 0.05), {1.0});
        // The upper partials sit at about 1.50 and 2.18 times 2350 Hz, and the higher one is, the
        // faster it decays: 0.05, 0.035, then 0.025.
        MixInto(out, Tone(0.25, Constant(3517.0), Decay(0.001, 0.035), {1.0}), 0.0, 0.6);
        MixInto(out, Tone(0.25, Constant(5120.0), Decay(0.001, 0.025), {1.0}), 0.0, 0.4);
        MixInto(out, BandNoise(0.06, Constant(6000.0), 1.5, Decay(0.001, 0.012), 81), 0.0, 0.8);
        return out;
    }
    case Effects::ARROW_EMIT: {
        Samples out = PluckedString(196.0, 0.35, 0.1, 91);
        LowPass(out, 2500.0);
        return out;
    }
    case Effects::PICK_ITEM1:
        return Coin(83, 88);
    case Effects::PICK_ITEM2:
        return Coin(84, 89);
    case Effects::PICK_ITEM3:
        return Coin(86, 91);
    case Effects::PICK_ITEM4:
        return Coin(88, 93);
    case Effects::POP:
        return PopBody(1.0, 141);
    case Effects::HIT: {
        Samples out = Tone(0.14, [](double t) { return Sweep(240.0, 110.0, 0.06, t); }, Decay(0.002, 0.035),
                           {1.0, 0.3});
        MixInto(out, BandNoise(0.08, Constant(900.0), 0.8, Decay(0.001, 0.015), 151), 0.0, 0.6);
        return out;
    }
    case Effects::WIN: {
        Samples out = Arpeggio({72, 76, 79}, 0.1, 0.1, {1.0, 0.5, 0.3, 0.15});
        // Comes in where a fourth arpeggio note would, at 3 x 0.1 s. It is a separate tone because
        // it needs a slower attack and a much longer decay than the run.
        MixInto(out, Tone(0.9, Constant(Midi(84)), Decay(0.01, 0.3), {1.0, 0.5, 0.3, 0.15}), 0.3);
        return out;
    }
    case Effects::POP_DOG: {
        // A pop with a short squeaky "arf".
        Samples out = PopBody(0.9, 171);
        MixInto(out,
                Tone(
                    0.16,
                    [](double t) { return Sweep(820.0, 480.0, 0.12, t) * (1.0 + 0.03 * std::sin(60.0 * t)); },
                    [](double t) { return std::sin(std::numbers::pi * std::min(t / 0.16, 1.0)); },
                    {1.0, 0.4, 0.2}),
                0.03, 0.5);
        return out;
    }
    case Effects::POP_UNICORN: {
        Samples out = PopBody(1.1, 181);
        MixInto(out, Arpeggio({96, 100, 103, 108}, 0.035, 0.05, {1.0}), 0.03, 0.45);
        return out;
    }
    case Effects::POP_SQUID: {
        // A pop followed by two watery bloops.
        Samples out = PopBody(0.8, 191);
        // The bloops start at 0.04 and 0.11 s and last 0.09 s, so the second begins just before
        // the first ends. Their pitch rises, against the falling pop.
        for (int i = 0; i < 2; ++i) {
            MixInto(out,
                    Tone(
                        0.09, [](double t) { return Sweep(260.0, 900.0, 0.07, t); }, Decay(0.003, 0.03)),
                    0.04 + 0.07 * i, 0.6);
        }
        return out;
    }
    case Effects::POP_POPPY: {
        Samples out = PopBody(1.5, 201);
        MixInto(out,
                BandNoise(
                    0.12, [](double t) { return 5000.0 + 1500.0 * std::sin(180.0 * t); }, 3.0,
                    Decay(0.002, 0.03), 202),
                0.01, 0.7);
        return out;
    }
    case Effects::POP_CRAB: {
        // A pop and two claw clacks.
        Samples out = PopBody(0.95, 211);
        for (int i = 0; i < 2; ++i) {
            // The seed moves with `i`, so the two clacks are not exact copies of one noise burst.
            MixInto(out, BandNoise(0.03, Constant(2600.0), 6.0, Decay(0.0005, 0.006), 212 + i),
                    0.05 + 0.06 * i, 1.2);
        }
        return out;
    }
    case Effects::AIR_FLOW:
        return Whoosh(0.6, 250.0, 1800.0, 400.0, 221);
    case Effects::BUTTON_CLICK: {
        Samples out = Tone(0.04, Constant(1000.0), Decay(0.0005, 0.006), {1.0, 0.5});
        MixInto(out, BandNoise(0.02, Constant(4000.0), 1.0, Decay(0.0005, 0.003), 231), 0.0, 0.5);
        return out;
    }
    case Effects::REVIVE: {
        // A rising, shimmering sweep with a chime on top.
        Samples out = Tone(
            0.9, [](double t) { return Sweep(330.0, 1320.0, 0.7, t) * (1.0 + 0.01 * std::sin(40.0 * t)); },
            [](double t) { return std::min(t / 0.1, 1.0) * std::exp(-t / 0.5); }, {1.0, 0.3, 0.15});
        // The last chime note starts at 0.45 + 3 x 0.08 = 0.69 s and lasts 0.5 s, so the chime
        // outlives the 0.9 s sweep and sets the total length of 1.19 s.
        MixInto(out, Arpeggio({84, 88, 91, 96}, 0.08, 0.1, {1.0}), 0.45, 0.5);
        return out;
    }
    case Effects::DEATH: {
        // A sad sliding "wah-wah" down.
        Samples out;
        const std::array<double, 3> from{70, 68, 66};
        for (std::size_t i = 0; i < from.size(); ++i) {
            const double f0 = Midi(from[i]);
            // Notes start 0.24 s apart, so the first two, 0.22 s long, leave a 20 ms gap between
            // the "wahs". The last is held for 0.55 s and ends the sound at 1.03 s.
            const double length = i + 1 == from.size() ? 0.55 : 0.22;
            MixInto(out,
                    Tone(
                        length,
                        [=](double t) {
                            // Slides down to 0.9 of the starting pitch, a little under two
                            // semitones, with a light vibrato on top.
                            return Sweep(f0, f0 * 0.9, length, t) * (1.0 + 0.012 * std::sin(35.0 * t));
                        },
                        [=](double t) { return std::min(t / 0.02, 1.0) * std::exp(-t / (length * 0.6)); },
                        {1.0, 0.5, 0.33, 0.25, 0.2}),
                    0.24 * static_cast<double>(i));
        }
        LowPass(out, 2200.0);
        return out;
    }
    case Effects::HERO_HIT: {
        // Heavier than a balloon's hit, so a strike on the hero reads apart from the fight around it: a
        // low body thump, a crunchy slap of noise and a short falling "bonk" on top.
        Samples out = Tone(0.24, [](double t) { return Sweep(170.0, 55.0, 0.12, t); }, Decay(0.001, 0.07),
                           {1.0, 0.5, 0.2});
        MixInto(
            out,
            BandNoise(
                0.1, [](double t) { return Sweep(2400.0, 600.0, 0.06, t); }, 1.0, Decay(0.0005, 0.02), 241),
            0.0, 0.9);
        MixInto(out,
                Tone(0.16, [](double t) { return Sweep(620.0, 330.0, 0.1, t); }, Decay(0.002, 0.045),
                     {1.0, 0.0, 0.3, 0.0, 0.12}),
                0.012, 0.45);
        // Filters the finished mix, so the noise slap is dulled together with the tones.
        LowPass(out, 5000.0);
        return out;
    }
    }
    throw std::invalid_argument("no recipe for effect " + std::to_string(static_cast<int>(effect)));
}

// ---- music ----

constexpr double Beat = 0.5; // 120 beats a minute
constexpr int Bars = 32;     // 128 beats: 64 s
// Counts frames, not samples: the stereo buffer holds twice as many floats.
constexpr std::size_t LoopFrames = static_cast<std::size_t>(Bars * 4 * Beat * SampleRate);

// The bass root is kept apart from the chord notes so that these can be inverted to stay close
// together: G has its root at 43 but its notes are 59, 62, 67, with B lowest.
struct Chord {
    int root;                 // MIDI note of the bass
    std::array<int, 3> notes; // the chord around middle C
};

constexpr Chord C{36, {60, 64, 67}};
constexpr Chord G{43, {59, 62, 67}};
constexpr Chord Am{45, {57, 60, 64}};
constexpr Chord F{41, {57, 60, 65}};
constexpr Chord Em{40, {59, 64, 67}};

// One chord per bar, eight bars to a row; the third row is the bridge. The array is sized by
// `Bars`, so raising that without adding chords leaves zeroed entries, which would play as note 0.
constexpr std::array<Chord, Bars> Progression{
    C, G, Am, F,  C, G, F, G, //
    C, G, Am, F,  C, G, F, G, //
    F, G, Em, Am, F, G, C, G, //
    C, G, Am, F,  C, G, F, G,
};

// Adds a mono note into the stereo loop at `seconds`, panned from -1 (left) to 1 (right); whatever runs
// past the end of the loop continues at its start.
void Place(Audio& ioLoop, const Samples& note, double seconds, double gain, double pan) {
    // Equal-power panning: the squares of the two gains add up to `gain` squared, so moving a note
    // sideways keeps its loudness. At pan 0 both sides get about 0.71 of the gain; at 0.3 they get
    // about 0.59 and 0.81.
    const double left = gain * std::sqrt(0.5 * (1.0 - pan));
    const double right = gain * std::sqrt(0.5 * (1.0 + pan));
    const auto start = static_cast<std::size_t>(std::llround(seconds * SampleRate));
    for (std::size_t i = 0; i < note.size(); ++i) {
        // A 0.6 s note placed at 63.75 s has its last 0.35 s added to the start of the loop, where
        // it is heard on the next repeat. The buffer must already hold `LoopFrames` stereo frames.
        const std::size_t frame = (start + i) % LoopFrames;
        ioLoop.samples[2 * frame] += static_cast<float>(note[i] * left);
        ioLoop.samples[2 * frame + 1] += static_cast<float>(note[i] * right);
    }
}

double BarStart(int bar) {
    return bar * 4 * Beat;
}

void Drums(Audio& ioLoop) {
    // The drums are rendered once and placed many times, so each hit of a drum is identical apart
    // from its gain.
    const Samples kick = Tone(
        0.3, [](double t) { return Sweep(130.0, 45.0, 0.09, t); }, Decay(0.002, 0.11));
    Samples snare = BandNoise(0.2, Constant(1900.0), 0.8, Decay(0.001, 0.06), 301);
    MixInto(snare, Tone(0.12, Constant(190.0), Decay(0.001, 0.04)), 0.0, 0.5);
    const Samples hat = BandNoise(0.05, Constant(7000.0), 0.7, Decay(0.0005, 0.012), 302);
    for (int bar = 0; bar < Bars; ++bar) {
        // The first four bars have no kick and a softer snare, so the groove builds up.
        const bool intro = bar < 4;
        for (int eighth = 0; eighth < 8; ++eighth) {
            const double at = BarStart(bar) + eighth * Beat / 2;
            Place(ioLoop, hat, at, eighth % 2 == 1 ? 0.35 : 0.2, 0.3);
            // Kick on beats one and three, snare below on two and four. Odd bars, counting from
            // zero, add a kick on the eighth after beat three.
            if (!intro && (eighth == 0 || eighth == 4 || (eighth == 5 && bar % 2 == 1))) {
                Place(ioLoop, kick, at, 0.9, 0.0);
            }
            if (eighth == 2 || eighth == 6) {
                Place(ioLoop, snare, at, intro ? 0.25 : 0.4, -0.1);
            }
        }
    }
}

void Bass(Audio& ioLoop) {
    // Only octaves and fifths are used, which suit the major and the minor chords alike. Over root
    // 36 the bar plays 36, 36, 48, 36, 43, 36, 48, 43.
    constexpr std::array<int, 8> pattern{0, 0, 12, 0, 7, 0, 12, 7}; // semitones above the root
    for (int bar = 0; bar < Bars; ++bar) {
        for (int eighth = 0; eighth < 8; ++eighth) {
            Samples note = Tone(0.4, Constant(Midi(Progression[bar].root + pattern[eighth])),
                                Decay(0.004, 0.14), {1.0, 0.6, 0.3, 0.15});
            LowPass(note, 900.0);
            Place(ioLoop, note, BarStart(bar) + eighth * Beat / 2, 0.55, 0.0);
        }
    }
}

void Chords(Audio& ioLoop) {
    for (int bar = 0; bar < Bars; ++bar) {
        // Plays only the eighths between the beats. The chords sit left of the middle, opposite
        // the melody.
        for (int eighth = 1; eighth < 8; eighth += 2) {
            for (int note : Progression[bar].notes) {
                Place(ioLoop, Tone(0.35, Constant(Midi(note)), Decay(0.003, 0.09), {1.0, 0.35, 0.2, 0.1}),
                      BarStart(bar) + eighth * Beat / 2, 0.14, -0.4);
            }
        }
    }
}

// A bouncy bell melody: each bar picks a rhythm and walks the C major pentatonic, landing on chord tones.
void Melody(Audio& ioLoop) {
    constexpr std::array<int, 10> scale{67, 69, 72, 74, 76, 79, 81, 84, 86, 88}; // G4 .. E6, pentatonic
    constexpr std::array<std::array<int, 8>, 4> rhythms{{
        {1, 0, 1, 0, 1, 1, 0, 1},
        {1, 1, 0, 1, 0, 1, 0, 0},
        {1, 0, 0, 1, 1, 0, 1, 0},
        {1, 0, 1, 1, 0, 1, 1, 0},
    }};
    // The fixed seed makes the tune repeatable. Adding, dropping or reordering calls to `Next`
    // gives a different tune.
    Noise choice(401);
    // Bars 0-7 are the groove alone; bars 8-15 state the tune, bars 16-23 answer it a step higher over the
    // bridge, bars 24-31 state it again.
    std::array<std::array<int, 8>, 8> phrase{};
    int position = 4;
    for (int bar = 0; bar < 8; ++bar) {
        for (int eighth = 0; eighth < 8; ++eighth) {
            // Scales a value from -1 to 1 onto five equal steps: 0 gives 2.5, floored to 2, so no
            // move; -0.5 gives 1.25, floored to 1, so one step down.
            const int step = static_cast<int>(std::floor((choice.Next() + 1.0f) * 2.5f)) - 2; // -2 .. 2
            // Stops one short of both ends, so the answer's extra step up still lands inside the
            // scale. The walk moves on rests too, so editing a rhythm does not change the pitches
            // of the notes that remain.
            position = std::clamp(position + step, 1, static_cast<int>(scale.size()) - 2);
            // The rhythm changes in mid-bar: bar 0 takes its first half from row 0 and its second
            // from row 1. The rows all start with a hit, so a bar always has a first note to land
            // on the chord.
            phrase[bar][eighth] = rhythms[(bar + eighth / 4) % 4][eighth] != 0 ? position : -1;
        }
    }
    for (int bar = 8; bar < Bars; ++bar) {
        const int source = (bar - 8) % 8;
        const int shift = bar >= 16 && bar < 24 ? 1 : 0; // the answer sits a step higher
        for (int eighth = 0; eighth < 8; ++eighth) {
            const int index = phrase[source][eighth];
            if (index < 0) {
                continue;
            }
            int note =
                scale[static_cast<std::size_t>(std::min(index + shift, static_cast<int>(scale.size()) - 1))];
            if (eighth == 0) {
                // Land on the chord's nearest tone at the start of each bar.
                int best = note;
                int bestDistance = 100;
                for (int chordNote : Progression[bar].notes) {
                    // Tries the chord tones in three octaves, since they lie below most of the
                    // tune. Note 74 over F finds 69, 72 and 77 as the closest of each tone and
                    // takes 72, two semitones away. On a tie the first one found stays.
                    for (int octave = 0; octave <= 24; octave += 12) {
                        const int distance = std::abs(chordNote + octave - note);
                        if (distance < bestDistance) {
                            best = chordNote + octave;
                            bestDistance = distance;
                        }
                    }
                }
                note = best;
            }
            Place(ioLoop, Bell(Midi(note), 0.6, 0.16), BarStart(bar) + eighth * Beat / 2, 0.32, 0.35);
        }
    }
}

} // namespace

Audio MakeEffect(Effects effect) {
    Audio audio;
    audio.samples = Effect(effect);
    // The offset goes before the fade: shifting the samples afterwards would move the faded ends
    // away from zero again.
    RemoveDc(audio.samples);
    FadeEnds(audio.samples);
    return audio;
}

Audio MakeMusic() {
    Audio loop;
    loop.channels = 2;
    // The full length has to exist before the parts run, since they write by frame index and never
    // grow the buffer. They only add to it, so their order does not matter musically. The ends are
    // not faded, as that would be heard as a dip on each repeat.
    loop.samples.assign(LoopFrames * 2, 0.0f);
    Drums(loop);
    Bass(loop);
    Chords(loop);
    Melody(loop);
    return loop;
}

} // namespace soundgen
