/*
 * Registers the sounds command, which writes the game's effects and music to a folder and measures
 * them. Generate makes each clip, normalises it to the same loudness and peak constants that
 * Report checks, writes it, and ends in Measure, which reads the files back from disk and prints a
 * row for each one found. File names come from SoundManager's clip name lists, so writing and
 * measuring meet at the same paths. A failed check leaves as a CLI::RuntimeError, which becomes
 * the exit code.
 */
#include "app/tool/Commands.h"

#include "tools/soundgen/Loudness.h"
#include "tools/soundgen/Recipes.h"

#include "engine/assets/Assets.h"
#include "sound/SoundManager.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <string>

namespace tool {

namespace {

namespace fs = std::filesystem;
using game::SoundManager;

fs::path EffectFile(const fs::path& dir, std::size_t effect) {
    return dir / (std::string(SoundManager::EffectClipNames[effect]) + ".wav");
}

fs::path MusicFile(const fs::path& dir) {
    return dir / (std::string(SoundManager::MusicClipNames[0]) + ".ogg");
}

void PrintHeader() {
    std::printf("%-26s %7s %8s %10s %8s %8s %9s %9s\n", "file", "seconds", "peak dB", "loudness", "dc",
                "edge", "seam", "p99.9 step");
}

// Prints one sound's figures; false when they miss the shipped targets.
bool Report(const fs::path& dir, const fs::path& file, bool isMusic) {
    const soundgen::Measurement m = soundgen::Measure(soundgen::ReadAudio(file));
    const double target = isMusic ? soundgen::MusicLoudnessDb : soundgen::EffectLoudnessDb;
    std::vector<std::string> problems;
    // Loudness may be off by 1 dB either way; the peak check below allows 0.1 dB over the limit
    // and has no lower bound.
    if (std::abs(m.loudnessDb - target) > 1.0) {
        problems.push_back("loudness off " + std::to_string(target) + " dB");
    }
    if (m.peakDb > soundgen::PeakLimitDb + 0.1) {
        problems.push_back("peak above the limit");
    }
    if (std::abs(m.dc) > 0.005) {
        problems.push_back("dc offset");
    }
    if (isMusic) {
        if (m.seconds < 60.0) {
            problems.push_back("shorter than 60 s");
        }
        // The step at the loop seam is judged against the clip's own typicalStep, printed under
        // "p99.9 step", rather than against a fixed bound.
        if (m.seamStep > m.typicalStep) {
            problems.push_back("clicks at the loop seam");
        }
    } else {
        if (m.seconds > 1.5) {
            problems.push_back("longer than 1.5 s");
        }
        if (m.edge > 0.01) {
            problems.push_back("starts or ends away from zero");
        }
    }
    std::printf("%-26s %7.3f %8.2f %10.2f %8.5f %8.5f %9.5f %9.5f", fs::relative(file, dir).c_str(),
                m.seconds, m.peakDb, m.loudnessDb, m.dc, m.edge, m.seamStep, m.typicalStep);
    for (const std::string& problem : problems) {
        std::printf("  [%s]", problem.c_str());
    }
    std::printf("\n");
    return problems.empty();
}

// Measures every shipped sound; exits 1 when `check` and any misses its targets.
void Measure(const fs::path& dir, bool check) {
    PrintHeader();
    bool good = true;
    for (std::size_t i = 0; i < SoundManager::EffectCount; ++i) {
        const fs::path file = EffectFile(dir, i);
        if (!fs::exists(file)) {
            std::printf("%s: missing\n", file.c_str());
            good = false;
            continue;
        }
        // Report stands left of && so that it runs and prints its row even after an earlier sound
        // has failed.
        good = Report(dir, file, false) && good;
    }
    good = fs::exists(MusicFile(dir)) ? Report(dir, MusicFile(dir), true) && good : false;
    if (check && !good) {
        std::cerr << "sounds measure: some sounds miss their targets\n";
        throw CLI::RuntimeError(1);
    }
}

void Generate(const fs::path& dir) {
    fs::create_directories(EffectFile(dir, 0).parent_path());
    fs::create_directories(MusicFile(dir).parent_path());
    for (std::size_t i = 0; i < SoundManager::EffectCount; ++i) {
        // The index serves as both the Effects value and the place in EffectClipNames, so the two
        // orders must agree.
        soundgen::Audio audio = soundgen::MakeEffect(static_cast<game::Effects>(i));
        soundgen::Normalise(audio, soundgen::EffectLoudnessDb, soundgen::PeakLimitDb);
        soundgen::WriteWav(EffectFile(dir, i), audio);
    }
    soundgen::Audio music = soundgen::MakeMusic();
    soundgen::Normalise(music, soundgen::MusicLoudnessDb, soundgen::PeakLimitDb);
    soundgen::WriteOgg(MusicFile(dir), music, 0.2f);
    // Passing false prints the figures of the new files without turning a miss into a failed run.
    Measure(dir, false);
}

} // namespace

void AddSoundCommands(CLI::App& app) {
    CLI::App* sounds = app.add_subcommand("sounds", "Make and measure the game's music and effects");
    sounds->require_subcommand(1);
    // CLI11 binds options by reference and fills them while parsing, after this function has
    // returned, so these must outlive it. Both subcommands can share dir because just one of them
    // runs per parse.
    static std::string dir;
    static bool check = false;
    // Worked out at registration, so the assets root has to be set before this call; the callbacks
    // keep their own copy of the string.
    const std::string defaultDir = (engine::Assets::Root() / "Audio").string();

    CLI::App* generate = sounds->add_subcommand("generate", "Write every effect (WAV) and the music (Ogg)");
    generate->add_option("DIR", dir, "Output folder (default: the assets' Audio folder)");
    generate->callback([defaultDir] { Generate(dir.empty() ? defaultDir : dir); });

    CLI::App* measure =
        sounds->add_subcommand("measure", "Print length, peak, gated loudness, offsets and the loop seam");
    measure->add_option("DIR", dir, "Folder to measure (default: the assets' Audio folder)");
    measure->add_flag("--check", check, "Exit 1 when a sound misses its targets");
    measure->callback([defaultDir] { Measure(dir.empty() ? defaultDir : dir, check); });
}

} // namespace tool
