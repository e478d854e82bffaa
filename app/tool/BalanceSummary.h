#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace tool {

/// The spread of one figure over the runs: median and quartiles by linear interpolation between the
/// closest ranks (the value at rank p·(n−1) of the sorted values, 0-based), plus the extremes.
struct Spread {
    double median = 0.0;
    double p25 = 0.0;
    double p75 = 0.0;
    double min = 0.0;
    double max = 0.0;

    /// The spread of `values`; all zero when there are none.
    static Spread Of(std::vector<double> values);
    /// {"median", "p25", "p75", "min", "max"}.
    nlohmann::ordered_json ToJson() const;
};

/// The balance figures of a set of headless runs: one value per run and figure, read from the run's
/// report, then the spread of each figure over the runs. A figure about a moment that never came in a run
/// (no death, no level-up, a kind that never spawned, a first run that never ended) takes the run's
/// length; a figure over the first minutes of a shorter run takes the whole run.
class BalanceSummary {
public:
    /// The figures, in the order the summary lists them.
    static const std::vector<std::string>& Figures();

    /// Reads one run's report (with its events and series). Throws `std::runtime_error` naming what the
    /// report lacks.
    void Add(const nlohmann::json& report);

    /// Runs added.
    std::size_t Runs() const { return runs; }
    /// The values of one figure, one per run, in the order the runs were added.
    const std::vector<double>& Values(const std::string& figure) const;
    /// Every figure as its spread, in a fixed order.
    nlohmann::ordered_json ToJson() const;

private:
    std::size_t runs = 0;
    std::map<std::string, std::vector<double>> figures;
};

} // namespace tool
