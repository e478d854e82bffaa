#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace arena {

/// Values taken at whole steps of a run (1, 2, 3...), in bounded memory: each step's up to `Capacity`,
/// then every 2nd, 4th, 8th... step's, the older ones thinned to match. A run of any length keeps at most
/// `Capacity` values, and two runs still compare step by step over their first `Capacity` steps.
template <typename Value> class ThinningTrail {
public:
    static constexpr std::size_t Capacity = 8192;

    /// Whether the value at step `step` (from 1) is kept.
    bool Wants(std::int64_t step) const { return step % stride == 0; }
    /// Keeps `value`, taken at the next step that `Wants` it.
    void Add(const Value& value) {
        if (values.empty()) {
            values.reserve(Capacity);
        }
        values.push_back(value);
        if (values.size() < Capacity) {
            return;
        }
        // Kept: the steps that are multiples of the doubled stride, at the odd places.
        std::size_t kept = 0;
        for (std::size_t i = 1; i < values.size(); i += 2) {
            values[kept++] = values[i];
        }
        values.resize(kept);
        stride *= 2;
    }

    /// Steps between kept values: the i-th (from 0) was taken at step (i + 1) x `Stride`.
    std::int64_t Stride() const { return stride; }
    const std::vector<Value>& Values() const { return values; }

private:
    std::vector<Value> values;
    std::int64_t stride = 1;
};

} // namespace arena
