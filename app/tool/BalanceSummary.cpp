/*
 * Boils the JSON reports of many runs down to one number per run and figure, then to a spread per
 * figure. Add checks a report's shape, computes its figures and appends them to lists keyed by
 * figure name, so position i in a list belongs to the i-th report added. ToJson walks the names in
 * Figures, fetches the matching list through Values and condenses it with Spread::Of. The name
 * strings tie these steps together: Add has to file a value under the same spelling that Figures
 * lists.
 */
#include "app/tool/BalanceSummary.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace tool {

namespace {

// The value at rank q·(n−1) of sorted values, between the two closest ranks.
double Quantile(const std::vector<double>& sorted, double q) {
    // Needs at least one value, since size() - 1 wraps around at zero; Spread::Of returns early
    // for that case. For 10, 20, 30, 40 and q = 0.25 the rank is 0.75, so the result lies three
    // quarters of the way from 10 to 20: 17.5.
    const double rank = q * static_cast<double>(sorted.size() - 1);
    const auto below = static_cast<std::size_t>(std::floor(rank));
    // At the last rank there is no higher neighbour, so the index is held at the end. A single
    // value is then its own median, quartiles and extremes.
    const std::size_t above = std::min(below + 1, sorted.size() - 1);
    return sorted[below] + (rank - static_cast<double>(below)) * (sorted[above] - sorted[below]);
}

// The result refers into `object`, so it is valid only as long as the report is.
const nlohmann::json& Member(const nlohmann::json& object, const char* key) {
    if (!object.is_object() || !object.contains(key)) {
        throw std::runtime_error(std::string("the report has no \"") + key + "\"");
    }
    return object.at(key);
}

std::vector<double> Numbers(const nlohmann::json& object, const char* key) {
    const nlohmann::json& list = Member(object, key);
    if (!list.is_array()) {
        throw std::runtime_error(std::string("\"") + key + "\" is not a list");
    }
    std::vector<double> values;
    for (const nlohmann::json& value : list) {
        // An entry that is not a number makes the JSON library throw its own type error, not the
        // runtime_error used for a missing list.
        values.push_back(value.get<double>());
    }
    return values;
}

// The most missions one run completed up to `limit`: a run PLAY AGAIN starts takes the missions from the
// first again.
double MostMissionsInARun(const std::vector<double>& missions, const std::vector<double>& runSeconds,
                          double limit) {
    // Running sums turn run lengths into end times: lengths 600 and 900 give ends 600 and 1500.
    std::vector<double> ends;
    double end = 0.0;
    for (double length : runSeconds) {
        ends.push_back(end += length);
    }
    // The extra slot takes missions after the last recorded end, in a run still going. It also
    // keeps the list from being empty, which max_element below relies on.
    std::vector<std::size_t> perRun(ends.size() + 1, 0);
    for (double at : missions) {
        if (at <= limit + 1e-9) {
            // The number of ends at or before the mission is the index of its run. With ends 600
            // and 1500, a mission at 599 goes to slot 0, one at exactly 600 to slot 1 and one at
            // 1600 to slot 2.
            ++perRun[static_cast<std::size_t>(std::upper_bound(ends.begin(), ends.end(), at) - ends.begin())];
        }
    }
    return static_cast<double>(*std::max_element(perRun.begin(), perRun.end()));
}

// Takes the first entry as the earliest; nothing here sorts, so the report has to list its events
// in time order.
double FirstOr(const std::vector<double>& events, double otherwise) {
    return events.empty() ? otherwise : events.front();
}

// The small tolerance keeps an event on the limit from being lost to floating-point rounding.
std::size_t CountUpTo(const std::vector<double>& events, double limit) {
    return static_cast<std::size_t>(
        std::count_if(events.begin(), events.end(), [limit](double at) { return at <= limit + 1e-9; }));
}

} // namespace

Spread Spread::Of(std::vector<double> values) {
    if (values.empty()) {
        return {};
    }
    // Quantile and the two extremes depend on ascending order. The list is this function's own
    // copy, so the caller's keeps its run order.
    std::sort(values.begin(), values.end());
    return {Quantile(values, 0.5), Quantile(values, 0.25), Quantile(values, 0.75), values.front(),
            values.back()};
}

nlohmann::ordered_json Spread::ToJson() const {
    return {{"median", median}, {"p25", p25}, {"p75", p75}, {"min", min}, {"max", max}};
}

// A name listed here that Add never fills would show up in the summary as all zeros, not as an
// error.
const std::vector<std::string>& BalanceSummary::Figures() {
    static const std::vector<std::string> figures = {
        "firstDeathSeconds",   "aliveShareFirst15Min", "firstLevelUpSeconds", "levelUpIntervalFirst10Min",
        "allKindsSeenSeconds", "runEndSeconds",        "levelAt10Min",        "missionsAt30Min",
        "deathsPer30Min",      "balloonsOutsideWalls", "coinsOutsideWalls"};
    return figures;
}

void BalanceSummary::Add(const nlohmann::json& report) {
    const double length = Member(report, "seconds").get<double>();
    // Written as a negation so that NaN is refused as well. The death rate below divides by this
    // length.
    if (!(length > 0.0)) {
        throw std::runtime_error("the report's \"seconds\" is not above 0");
    }
    const nlohmann::json& game = Member(report, "game");
    const nlohmann::json& series = Member(game, "series");
    const std::vector<double> sampleSeconds = Numbers(series, "seconds");
    const nlohmann::json& alive = Member(series, "alive");
    const nlohmann::json& level = Member(series, "level");
    // The loop below uses one index for all three lists, so equal lengths keep it in range.
    if (alive.size() != sampleSeconds.size() || level.size() != sampleSeconds.size()) {
        throw std::runtime_error("the series' lists differ in length");
    }
    const std::vector<double> deaths = Numbers(game, "deathSeconds");
    const std::vector<double> levelUps = Numbers(game, "levelUpSeconds");
    const std::vector<double> missions = Numbers(game, "missionSeconds");
    const std::vector<double> runSeconds = Numbers(game, "runSeconds");

    // Samples of the first 15 minutes in which the hero stood; a run with no sample yet counts as alive.
    const double fifteen = std::min(900.0, length);
    std::size_t samples = 0;
    std::size_t aliveSamples = 0;
    double levelAtTen = 0.0;
    for (std::size_t i = 0; i < sampleSeconds.size(); ++i) {
        if (sampleSeconds[i] <= fifteen + 1e-9) {
            ++samples;
            aliveSamples += alive[i].get<bool>() ? 1 : 0;
        }
        if (sampleSeconds[i] <= std::min(600.0, length) + 1e-9) {
            // Later samples overwrite earlier ones, so the last one within ten minutes stays: of
            // samples at 590, 600 and 610 seconds, the one at 600. This relies on ascending sample
            // times; with no sample in range the level stays 0.
            levelAtTen = level[i].get<double>();
        }
    }

    const double ten = std::min(600.0, length);
    const std::size_t levelUpsInTen = CountUpTo(levelUps, ten);

    double allKinds = 0.0;
    const nlohmann::json& firstSpawns = Member(game, "firstSpawnSeconds");
    if (!firstSpawns.is_object() || firstSpawns.size() != 6) {
        throw std::runtime_error("\"firstSpawnSeconds\" does not hold the six kinds");
    }
    for (const auto& [kind, at] : firstSpawns.items()) {
        // The latest first spawn is the moment the set was complete. A null entry stands for a
        // kind that did not appear and pushes the figure to the full run length.
        allKinds = std::max(allKinds, at.is_null() ? length : at.get<double>());
    }

    const auto put = [this](const char* figure, double value) { figures[figure].push_back(value); };
    put("firstDeathSeconds", FirstOr(deaths, length));
    put("aliveShareFirst15Min",
        samples == 0 ? 1.0 : static_cast<double>(aliveSamples) / static_cast<double>(samples));
    put("firstLevelUpSeconds", FirstOr(levelUps, length));
    // Four level-ups within 600 seconds give 150. With none, the whole window is the interval,
    // which avoids a division by zero.
    put("levelUpIntervalFirst10Min", levelUpsInTen == 0 ? ten : ten / static_cast<double>(levelUpsInTen));
    put("allKindsSeenSeconds", allKinds);
    put("runEndSeconds", FirstOr(runSeconds, length));
    put("levelAt10Min", levelAtTen);
    put("missionsAt30Min", MostMissionsInARun(missions, runSeconds, std::min(1800.0, length)));
    // A rate scaled to 30 minutes, not a count within them: 3 deaths in 900 seconds give 6.
    put("deathsPer30Min", static_cast<double>(deaths.size()) * 1800.0 / length);
    put("balloonsOutsideWalls", Member(game, "balloonsOutsideWalls").get<double>());
    put("coinsOutsideWalls", Member(game, "coinsOutsideWalls").get<double>());
    ++runs;
}

const std::vector<double>& BalanceSummary::Values(const std::string& figure) const {
    // Static, so the reference returned for a figure without values outlives the call.
    static const std::vector<double> none;
    const auto found = figures.find(figure);
    return found != figures.end() ? found->second : none;
}

nlohmann::ordered_json BalanceSummary::ToJson() const {
    nlohmann::ordered_json json;
    // Goes by Figures rather than the map, which would sort by name; ordered_json then keeps this
    // insertion order.
    for (const std::string& figure : Figures()) {
        json[figure] = Spread::Of(Values(figure)).ToJson();
    }
    return json;
}

} // namespace tool
