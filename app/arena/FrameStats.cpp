#include "app/arena/FrameStats.h"

#include <algorithm>
#include <cmath>

namespace arena {

namespace {

// Bucket b holds values in [Base * Growth^(b-1), Base * Growth^b); bucket 0 everything below Base.
constexpr double Base = 0.01;
constexpr double Growth = 1.02;

int BucketOf(double value) {
    if (value < Base) {
        return 0;
    }
    const int bucket = 1 + static_cast<int>(std::floor(std::log(value / Base) / std::log(Growth)));
    return std::min(bucket, FrameStats::Buckets - 1);
}

double UpperBound(int bucket) {
    return Base * std::pow(Growth, bucket);
}

} // namespace

void FrameStats::Add(double value) {
    ++histogram[static_cast<std::size_t>(BucketOf(value))];
    ++count;
    sum += value;
    max = std::max(max, value);
}

double FrameStats::Quantile(double q) const {
    if (count == 0) {
        return 0.0;
    }
    const auto wanted =
        static_cast<std::int64_t>(std::ceil(std::clamp(q, 0.0, 1.0) * static_cast<double>(count)));
    std::int64_t seen = 0;
    for (int b = 0; b < Buckets; ++b) {
        seen += histogram[static_cast<std::size_t>(b)];
        if (seen >= std::max<std::int64_t>(wanted, 1)) {
            // The last bucket is open above: all it can say is the maximum.
            return b == Buckets - 1 ? max : std::min(UpperBound(b), max);
        }
    }
    return max;
}

} // namespace arena
