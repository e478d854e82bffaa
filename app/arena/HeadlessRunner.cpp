#include "app/arena/HeadlessRunner.h"

#include "app/arena/ArenaRendering.h"
#include "app/arena/ArenaScene.h"

#include "engine/audio/AudioMixer.h"
#include "engine/core/Host.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <numeric>
#include <vector>

namespace arena {

namespace {

RunReport::Timing Summarise(std::vector<double>& frameMicros, double wallSeconds) {
    RunReport::Timing timing;
    timing.wallSeconds = wallSeconds;
    if (frameMicros.empty()) {
        return timing;
    }
    timing.meanFrameMicros = std::accumulate(frameMicros.begin(), frameMicros.end(), 0.0) /
                             static_cast<double>(frameMicros.size());
    std::sort(frameMicros.begin(), frameMicros.end());
    const std::size_t p99 = std::min(frameMicros.size() - 1, frameMicros.size() * 99 / 100);
    timing.p99FrameMicros = frameMicros[p99];
    timing.maxFrameMicros = frameMicros.back();
    return timing;
}

} // namespace

RunReport RunHeadless(const ArenaOptions& options, const SceneExtras& extras) {
    using Clock = std::chrono::steady_clock;
    engine::HostOptions hostOptions;
    hostOptions.headless = true;
    hostOptions.realtime = options.realtime;
    hostOptions.seed = options.seed;
    engine::Host host(hostOptions);
    host.AddSubsystem<engine::AudioMixer>(options.sound ? engine::AudioMixer::Output::Device
                                                        : engine::AudioMixer::Output::Silent);
    ArenaRendering rendering(host, options);
    BuildArenaScene(host);
    if (extras) {
        extras(host);
    }

    const auto frames = static_cast<std::int64_t>(std::ceil(options.seconds / hostOptions.frameTime - 1e-9));
    std::vector<double> frameMicros;
    frameMicros.reserve(static_cast<std::size_t>(frames));
    const Clock::time_point start = Clock::now();
    for (std::int64_t i = 0; i < frames && !host.QuitRequested(); ++i) {
        const Clock::time_point frameStart = Clock::now();
        host.Frame();
        frameMicros.push_back(std::chrono::duration<double, std::micro>(Clock::now() - frameStart).count());
        rendering.AfterFrame();
    }
    rendering.Finish();
    const double wallSeconds = std::chrono::duration<double>(Clock::now() - start).count();

    RunReport report;
    report.seed = options.seed;
    report.autoplay = options.autoplay;
    report.seconds = options.seconds;
    report.frameSeconds = hostOptions.frameTime;
    report.frames = engine::Time::FrameCount();
    report.fixedSteps = engine::Time::FixedStepCount();
    report.gameSeconds = engine::Time::TimeSinceStart();
    for (engine::SceneObject* object : host.GetScene().RootObjects()) {
        report.sceneObjects.push_back(object->Name());
    }
    report.nextRandomDraw = engine::Random::NextUInt();
    report.timing = Summarise(frameMicros, wallSeconds);
    return report;
}

} // namespace arena
