/*
 * Turns a finished run's figures into two forms: a JSON tree for tools and a few lines for a
 * person. Both only read the report, so they can be called in either order and more than once. The
 * JSON uses ordered_json, which keeps keys in the order they are inserted, and file-local helpers
 * turn the per-kind arrays and the sample series into objects that share one list of kind names.
 * The text form gives sums over the kinds instead of listing them and leaves the series out.
 */
#include "app/arena/RunReport.h"

#include <array>
#include <cstdio>
#include <sstream>

namespace arena {

namespace {

// The position here is the kind's index in the per-kind arrays, so the order must match the game's
// numbering, and each name becomes a JSON key. A further kind means changing the 6 here, in the
// helpers' parameter types and in the balloon loop of SeriesJson.
constexpr const char* KindNames[6] = {"round", "dog", "unicorn", "squid", "poppy", "crab"};

// Indexing a null json by a string makes it an object, so the result has one key per kind and the
// sum last: {3, 0, 1, 0, 0, 2} gives round 3, dog 0, unicorn 1, squid 0, poppy 0, crab 2, total 6.
// A kind with a zero count keeps its key.
nlohmann::ordered_json ByKind(const std::array<std::int64_t, 6>& counts) {
    nlohmann::ordered_json json;
    std::int64_t total = 0;
    for (std::size_t i = 0; i < counts.size(); ++i) {
        json[KindNames[i]] = counts[i];
        total += counts[i];
    }
    json["total"] = total;
    return json;
}

/// The series as one list per figure, the balloons by kind, so that a plot reads a column at once.
nlohmann::ordered_json SeriesJson(const std::vector<game::RunSample>& series, double everySeconds) {
    nlohmann::ordered_json json;
    json["everySeconds"] = everySeconds;
    // `figure` picks one value out of a sample; as an `auto` parameter it accepts a different
    // lambda, and so a different value type, at each call. The call order below is the key order
    // of the output.
    const auto column = [&series, &json](const char* name, auto figure) {
        // Starting from an array rather than a default json makes an empty series come out as []
        // instead of null.
        nlohmann::ordered_json values = nlohmann::ordered_json::array();
        for (const game::RunSample& sample : series) {
            values.push_back(figure(sample));
        }
        json[name] = std::move(values);
    };
    column("seconds", [](const game::RunSample& s) { return s.seconds; });
    column("score", [](const game::RunSample& s) { return s.score; });
    column("level", [](const game::RunSample& s) { return s.level; });
    column("mission", [](const game::RunSample& s) { return s.mission; });
    column("wave", [](const game::RunSample& s) { return s.wave; });
    column("alive", [](const game::RunSample& s) { return s.alive; });
    column("health", [](const game::RunSample& s) { return s.health; });
    // One list per kind, each as long as the other columns, so index i means the same sample in
    // all of them. Two samples with round counts 1 and 4 give round the list [1, 4].
    nlohmann::ordered_json balloons;
    for (std::size_t kind = 0; kind < 6; ++kind) {
        nlohmann::ordered_json values = nlohmann::ordered_json::array();
        for (const game::RunSample& sample : series) {
            values.push_back(sample.balloons[kind]);
        }
        balloons[KindNames[kind]] = std::move(values);
    }
    json["balloons"] = std::move(balloons);
    column("coins", [](const game::RunSample& s) { return s.coins; });
    column("revivals", [](const game::RunSample& s) { return s.revivals; });
    column("run", [](const game::RunSample& s) { return s.run; });
    return json;
}

/// Seconds by kind; null for a kind that never came.
nlohmann::ordered_json FirstSpawns(const std::array<double, 6>& seconds) {
    nlohmann::ordered_json json;
    for (std::size_t kind = 0; kind < seconds.size(); ++kind) {
        // A negative time marks a kind that never came, and a default-built json is null. The test
        // is strict, so a spawn at 0.0 keeps its number.
        json[KindNames[kind]] =
            seconds[kind] < 0.0 ? nlohmann::ordered_json() : nlohmann::ordered_json(seconds[kind]);
    }
    return json;
}

// Gives the text report the same sum that ByKind writes as "total", without building any JSON.
std::int64_t Total(const std::array<std::int64_t, 6>& counts) {
    std::int64_t total = 0;
    for (std::int64_t count : counts) {
        total += count;
    }
    return total;
}

} // namespace

nlohmann::ordered_json RunReport::ToJson() const {
    nlohmann::ordered_json json;
    json["seed"] = seed;
    json["autoplay"] = autoplay;
    json["seconds"] = seconds;
    json["frameSeconds"] = frameSeconds;
    json["frames"] = frames;
    json["fixedSteps"] = fixedSteps;
    json["gameSeconds"] = gameSeconds;
    json["sceneObjects"] = sceneObjects;
    json["nextRandomDraw"] = nextRandomDraw;
    nlohmann::ordered_json picks = nlohmann::ordered_json::array();
    for (const auto& [skill, dimension] : game.skillPicks) {
        // A braced list whose elements are all pairs led by a string becomes an object, so each
        // pick is an object with two keys. With no picks the list stays [].
        picks.push_back({{"skill", skill}, {"dimension", dimension}});
    }
    // The same brace rule makes this an object. An entry that is not a pair led by a string would
    // turn the whole list into an array of arrays.
    json["game"] = {{"waves", game.waves},
                    {"spawned", ByKind(game.spawned)},
                    {"popped", ByKind(game.popped)},
                    {"hitsTaken", game.hitsTaken},
                    {"damageTaken", game.damageTaken},
                    {"deaths", game.deaths},
                    {"revivals", game.revivals},
                    {"score", game.score},
                    {"bestScore", game.bestScore},
                    {"level", game.level},
                    {"levelUps", game.levelUps},
                    {"cardsPressed", game.cardsPressed},
                    {"settlementPresses", game.settlementPresses},
                    {"coinsOnCounter", game.coinsOnCounter},
                    {"coinsInFlight", game.coinsInFlight},
                    {"skillPicks", picks},
                    {"missionsCompleted", game.missionsCompleted},
                    {"coinsCollected", game.coinsCollected},
                    {"survivalSeconds", game.survivalSeconds},
                    {"stateHashes", game.stateHashes},
                    {"stateHashSeconds", game.stateHashSeconds},
                    {"finalHash", game.finalHash},
                    {"frozenAfterResume", game.frozenAfterResume},
                    {"movesWhilePaused", game.movesWhilePaused},
                    {"runs", game.runs},
                    {"runSeconds", game.runSeconds},
                    {"revivalsPaid", game.revivalsPaid},
                    {"coinsSpent", game.coinsSpent},
                    {"graceHitsBlocked", game.graceHitsBlocked},
                    {"balloonsOutsideWalls", game.balloonsOutsideWalls},
                    {"coinsOutsideWalls", game.coinsOutsideWalls},
                    {"deathSeconds", game.deathSeconds},
                    {"levelUpSeconds", game.levelUpSeconds},
                    {"missionSeconds", game.missionSeconds},
                    {"firstSpawnSeconds", FirstSpawns(game.firstSpawnSeconds)},
                    {"series", SeriesJson(game.series, game.seriesEverySeconds)}};
    nlohmann::ordered_json steady = {{"frames", timing.steadyFrames},
                                     {"meanFrameMicros", timing.steadyMeanFrameMicros},
                                     {"p99FrameMicros", timing.steadyP99FrameMicros},
                                     {"maxFrameMicros", timing.steadyMaxFrameMicros}};
    // Without an allocation counter the two keys are left out, so a reader can tell "not counted"
    // from a measured zero.
    if (timing.allocationsCounted) {
        steady["meanAllocations"] = timing.steadyMeanAllocations;
        steady["maxAllocations"] = timing.steadyMaxAllocations;
    }
    // `steady` is copied in here, so its optional keys have to be added before this point.
    // firstFrameMillis goes out as it is, including the negative value that means unknown.
    json["timing"] = {{"wallSeconds", timing.wallSeconds},
                      {"meanFrameMicros", timing.meanFrameMicros},
                      {"p99FrameMicros", timing.p99FrameMicros},
                      {"maxFrameMicros", timing.maxFrameMicros},
                      {"steady", steady},
                      {"firstFrameMillis", timing.firstFrameMillis}};
    return json;
}

std::string RunReport::ToText() const {
    std::ostringstream text;
    // snprintf writes at most 199 characters and the terminator here; a longer text would be cut
    // and lose its newline. Some lines hold strings from the game state, whose length counts
    // towards that limit.
    char line[200];
    // std::int64_t is long on some platforms and long long on others, so the 64-bit figures are
    // cast to fit %lld and %llu.
    std::snprintf(line, sizeof line, "Headless run: seed %llu, %.2f game seconds%s\n",
                  static_cast<unsigned long long>(seed), gameSeconds, autoplay ? ", autoplay" : "");
    text << line;
    std::snprintf(line, sizeof line, "  frames %lld (%.4f s each), fixed steps %lld\n",
                  static_cast<long long>(frames), frameSeconds, static_cast<long long>(fixedSteps));
    text << line;
    // Spawned and popped are summed over the six kinds; the split by kind is only in the JSON.
    std::snprintf(line, sizeof line, "  waves %lld, balloons spawned %lld, popped %lld\n",
                  static_cast<long long>(game.waves), static_cast<long long>(Total(game.spawned)),
                  static_cast<long long>(Total(game.popped)));
    text << line;
    std::snprintf(line, sizeof line,
                  "  score %s (best %s), level %d after %lld level-ups, missions completed %d, coins %lld\n",
                  game.score.c_str(), game.bestScore.c_str(), game.level,
                  static_cast<long long>(game.levelUps), game.missionsCompleted,
                  static_cast<long long>(game.coinsCollected));
    text << line;
    std::snprintf(line, sizeof line,
                  "  hits taken %lld, deaths %lld, revivals %lld, survived %.1f s; final hash %s\n",
                  static_cast<long long>(game.hitsTaken), static_cast<long long>(game.deaths),
                  static_cast<long long>(game.revivals), game.survivalSeconds, game.finalHash.c_str());
    text << line;
    std::snprintf(line, sizeof line,
                  "  pressed in the views: %lld cards, %lld settlement buttons; coins on the counter %lld "
                  "(%lld flying)\n",
                  static_cast<long long>(game.cardsPressed), static_cast<long long>(game.settlementPresses),
                  static_cast<long long>(game.coinsOnCounter), static_cast<long long>(game.coinsInFlight));
    text << line;
    std::snprintf(
        line, sizeof line, "  balloons frozen after a resume %lld, balloon moves while paused %lld\n",
        static_cast<long long>(game.frozenAfterResume), static_cast<long long>(game.movesWhilePaused));
    std::snprintf(line, sizeof line,
                  "  runs %lld (%zu ended), revivals paid %lld for %lld coins, grace hits blocked %lld\n",
                  static_cast<long long>(game.runs), game.runSeconds.size(),
                  static_cast<long long>(game.revivalsPaid), static_cast<long long>(game.coinsSpent),
                  static_cast<long long>(game.graceHitsBlocked));
    text << line;
    // For a report filled by HeadlessRun, p99 is the upper bound of a histogram bucket about 2 %
    // wide, capped at the maximum, so it may read slightly high but not above max.
    std::snprintf(line, sizeof line, "  wall time %.3f s; per frame mean %.1f us, p99 %.1f us, max %.1f us\n",
                  timing.wallSeconds, timing.meanFrameMicros, timing.p99FrameMicros, timing.maxFrameMicros);
    text << line;
    // There is no newline at the end, because the allocation figures may continue this line; the
    // newline after the branch closes it in both cases.
    std::snprintf(line, sizeof line, "  steady frames %lld: mean %.1f us, p99 %.1f us, max %.1f us",
                  static_cast<long long>(timing.steadyFrames), timing.steadyMeanFrameMicros,
                  timing.steadyP99FrameMicros, timing.steadyMaxFrameMicros);
    text << line;
    if (timing.allocationsCounted) {
        // The maximum is a whole count held in a double, so it prints without decimals, while the
        // mean keeps two.
        std::snprintf(line, sizeof line, "; allocations mean %.2f, max %.0f", timing.steadyMeanAllocations,
                      timing.steadyMaxAllocations);
        text << line;
    }
    text << '\n';
    return text.str();
}

} // namespace arena
