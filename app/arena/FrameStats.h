#pragma once

#include <array>
#include <cstdint>

namespace arena {

/// Streaming statistics of a per-frame figure in fixed memory: count, mean, maximum and quantiles from a
/// histogram of logarithmic buckets (about 2 % wide), so a run of any length costs the same.
class FrameStats {
public:
    void Add(double value);
    std::int64_t Count() const { return count; }
    double Mean() const { return count > 0 ? sum / static_cast<double>(count) : 0.0; }
    double Max() const { return max; }
    /// The value below which a share `q` (0 to 1) of the samples lie, to the bucket's upper bound (never
    /// above the maximum).
    double Quantile(double q) const;

    /// Buckets of the histogram: about 2 % wide from 0.01 up, the last open above.
    static constexpr int Buckets = 1200;

private:
    std::array<std::int64_t, Buckets> histogram{};
    std::int64_t count = 0;
    double sum = 0.0;
    double max = 0.0;
};

} // namespace arena
