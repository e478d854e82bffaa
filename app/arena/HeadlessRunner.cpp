#include "app/arena/HeadlessRunner.h"

#include "app/common/ArenaRendering.h"
#include "app/common/ProductInfo.h"
#include "run/Game.h"

#include "engine/assets/Assets.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Host.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/StaticResets.h"
#include "engine/core/Time.h"
#include "engine/kv/DataDirectory.h"

#include <chrono>
#include <cmath>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include <time.h>
#include <unistd.h>

namespace arena {

namespace {

/// Forgets the game state of an earlier run in this process (tests make several), keeping where assets
/// and data live. The first run keeps everything the program set up before it.
void FreshGameState() {
    // Counts the calls in this process; the post-increment lets the first call see 0 and return
    // with nothing reset.
    static int runs = 0;
    if (runs++ == 0) {
        return;
    }
    // Both paths are copied out before `ResetAll` and set again after it, so the reset cannot lose
    // folders that were chosen on the command line or by a test.
    const std::filesystem::path assets = engine::Assets::Root();
    const std::filesystem::path data = engine::DataDirectory::Path();
    engine::StaticResets::ResetAll();
    engine::Assets::SetRoot(assets);
    engine::DataDirectory::SetPath(data);
}

/// Milliseconds since the kernel started this process, dynamic loading included; none where /proc does not
/// tell. The start is kept in clock ticks, so the figure may be up to one tick high.
std::optional<double> MillisSinceProcessStart() {
    std::ifstream file("/proc/self/stat");
    std::string stat;
    std::getline(file, stat);
    // The command name, in parentheses, may hold spaces; after it come plain numbers, the start time 20th.
    const std::size_t nameEnd = stat.rfind(')');
    if (nameEnd == std::string::npos) {
        return std::nullopt;
    }
    std::istringstream fields(stat.substr(nameEnd + 1));
    std::string skipped;
    for (int field = 0; field < 19; ++field) {
        fields >> skipped;
    }
    unsigned long long startTicks = 0;
    timespec now{};
    if (!(fields >> startTicks) || clock_gettime(CLOCK_BOOTTIME, &now) != 0) {
        return std::nullopt;
    }
    const double nowMillis = static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
    return nowMillis - static_cast<double>(startTicks) * 1e3 / static_cast<double>(sysconf(_SC_CLK_TCK));
}

} // namespace

RunReport RunHeadless(game::Game& game, const ArenaOptions& options, const SceneExtras& extras,
                      const AllocationCounter& allocations) {
    HeadlessRun run(game, options, extras, allocations);
    while (run.Step()) {
    }
    return run.Finish();
}

HeadlessRun::HeadlessRun(game::Game& game, const ArenaOptions& options, const SceneExtras& extras,
                         const AllocationCounter& allocations, const SceneExtras& beforeDrawing)
    : game(game), options(options), allocations(allocations) {
    FreshGameState();
    engine::HostOptions hostOptions;
    hostOptions.headless = true;
    hostOptions.realtime = options.realtime;
    hostOptions.seed = options.seed;
    host = std::make_unique<engine::Host>(hostOptions, ProductInfo());
    host->AddSubsystem<engine::AudioMixer>(options.sound ? engine::AudioMixer::Output::Device
                                                         : engine::AudioMixer::Output::Silent);
    if (beforeDrawing) {
        beforeDrawing(*host);
    }
    rendering = std::make_unique<ArenaRendering>(*host, options, game);
    // The bot plays through the views as a player would, from the loading screen on.
    game.Start(*host, RunOptionsOf(options, options.autoplay));
    if (extras) {
        extras(*host);
    }
    frames = static_cast<std::int64_t>(std::ceil(options.seconds / hostOptions.frameTime - 1e-9));
    start = std::chrono::steady_clock::now();
}

HeadlessRun::~HeadlessRun() = default;

bool HeadlessRun::Step() {
    using Clock = std::chrono::steady_clock;
    if (frame >= frames || host->QuitRequested()) {
        return false;
    }
    game.BeforeFrame();
    const std::int64_t changesBefore = game.Changes();
    const std::uint64_t allocationsBefore = allocations ? allocations() : 0;
    const Clock::time_point frameStart = Clock::now();
    host->Frame();
    const double micros = std::chrono::duration<double, std::micro>(Clock::now() - frameStart).count();
    if (frame == 0) {
        firstFrameMillis = MillisSinceProcessStart();
    }
    const std::uint64_t allocationsAfter = allocations ? allocations() : 0;
    all.Add(micros);
    // The first frame builds what the run keeps (pools, caches); it is not a steady one.
    if (frame > 0 && game.Changes() == changesBefore) {
        steady.Add(micros);
        steadyAllocations.Add(static_cast<double>(allocationsAfter - allocationsBefore));
    }
    game.AfterFrame(host->Options().frameTime);
    rendering->AfterFrame();
    ++frame;
    return true;
}

RunReport HeadlessRun::Finish() {
    rendering->Finish();
    const double wallSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

    RunReport report;
    report.seed = options.seed;
    report.autoplay = options.autoplay;
    report.seconds = options.seconds;
    report.frameSeconds = host->Options().frameTime;
    report.frames = engine::Time::FrameCount();
    report.fixedSteps = engine::Time::FixedStepCount();
    report.gameSeconds = engine::Time::TimeSinceStart();
    for (engine::SceneObject* object : host->GetScene().RootObjects()) {
        report.sceneObjects.push_back(object->Name());
    }
    report.nextRandomDraw = engine::Random::NextUInt();
    report.game = game.State();
    game.End();
    report.timing.wallSeconds = wallSeconds;
    report.timing.meanFrameMicros = all.Mean();
    report.timing.p99FrameMicros = all.Quantile(0.99);
    report.timing.maxFrameMicros = all.Max();
    report.timing.steadyFrames = steady.Count();
    report.timing.steadyMeanFrameMicros = steady.Mean();
    report.timing.steadyP99FrameMicros = steady.Quantile(0.99);
    report.timing.steadyMaxFrameMicros = steady.Max();
    report.timing.allocationsCounted = static_cast<bool>(allocations);
    report.timing.steadyMeanAllocations = steadyAllocations.Mean();
    report.timing.steadyMaxAllocations = steadyAllocations.Max();
    report.timing.firstFrameMillis = firstFrameMillis.value_or(-1.0);
    return report;
}

} // namespace arena
