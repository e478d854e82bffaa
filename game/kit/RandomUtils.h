#pragma once

#include "engine/core/Errors.h"
#include "engine/core/Random.h"

#include <algorithm>
#include <cstdint>
#include <random>
#include <span>
#include <utility>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace game {

/// Random picks and weighted choices. Draws go through the host's random source, so a seeded run
/// repeats them; a `shuffle` argument reseeds that source with `randomSeed` before the draw.
class RandomUtils {
public:
    /// Seeds the host's random source with `randomSeed`.
    static void Reset();
    /// Same as `Reset`.
    static void Shuffle();
    /// Restarts `randomizer` (and so `randomSeed`) from `seed`: how a run's seed reaches it.
    static void SeedRandomizer(std::uint64_t seed);
    /// The seed `Reset` gives the host's random source.
    static std::int32_t RandomSeed();

    /// An integer in [minInclusive, maxExclusive).
    static int Range(int minInclusive, int maxExclusive, bool shuffle = false);
    /// A float in [minInclusive, maxInclusive].
    static float Range(float minInclusive, float maxInclusive, bool shuffle = false);
    /// x then y, each drawn with the float `Range`.
    static glm::vec2 Range(const glm::vec2& minInclusive, const glm::vec2& maxInclusive,
                           bool shuffle = false);
    /// x, y then z, each drawn with the float `Range`.
    static glm::vec3 Range(const glm::vec3& minInclusive, const glm::vec3& maxInclusive,
                           bool shuffle = false);

    /// Whether `testVal` is at least a draw of `Range(minInclusive, maxExclusive)`.
    static bool TestRange(int testVal, int minInclusive, int maxExclusive, bool shuffle = false);
    /// Whether a draw of `Range(minInclusive, maxExclusive)` is at least `testVal`.
    static bool TestRangeReverse(int testVal, int minInclusive, int maxExclusive, bool shuffle = false);
    /// Whether `testVal` is at least a float draw in [minInclusive, maxInclusive].
    static bool TestRange(float testVal, float minInclusive, float maxInclusive, bool shuffle = false);
    /// Whether a float draw in [minInclusive, maxInclusive] is at least `testVal`.
    static bool TestRangeReverse(float testVal, float minInclusive, float maxInclusive, bool shuffle = false);

    /// An index chosen with probability proportional to its weight, or -1 (no weight, or the draw hit
    /// the very top).
    static int TestGroup(std::span<const float> group);
    /// A vector of uniform random direction with a length in [minRadius, maxRadius].
    static glm::vec2 RandomInsideRadius(float minRadius, float maxRadius);

    /// Up to `pickCount` distinct elements of `totalList` in random order.
    template <typename T> static std::vector<T> PickUnique(const std::vector<T>& totalList, int pickCount);
    /// `pickCount` elements drawn with replacement; throws on an empty list.
    template <typename T>
    static std::vector<T> PickRepeatable(const std::vector<T>& totalList, int pickCount);

private:
    static std::mt19937& Randomizer();
};

template <typename T> std::vector<T> RandomUtils::PickUnique(const std::vector<T>& totalList, int pickCount) {
    std::uniform_int_distribution<std::int32_t> keyDraw(0, 0x7FFFFFFE);
    std::vector<std::pair<std::int32_t, const T*>> keyed;
    keyed.reserve(totalList.size());
    for (const T& item : totalList) {
        keyed.emplace_back(keyDraw(Randomizer()), &item);
    }
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    const std::size_t count = std::min(keyed.size(), static_cast<std::size_t>(std::max(pickCount, 0)));
    std::vector<T> picked;
    picked.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        picked.push_back(*keyed[i].second);
    }
    return picked;
}

template <typename T>
std::vector<T> RandomUtils::PickRepeatable(const std::vector<T>& totalList, int pickCount) {
    std::vector<T> picked;
    if (pickCount <= 0) {
        return picked;
    }
    if (totalList.empty()) {
        throw engine::ArgumentOutOfRangeError(
            "Index was out of range. Must be non-negative and less than the size of the collection.",
            "index");
    }
    picked.reserve(static_cast<std::size_t>(pickCount));
    for (int i = 0; i < pickCount; ++i) {
        picked.push_back(totalList[static_cast<std::size_t>(Range(0, static_cast<int>(totalList.size())))]);
    }
    return picked;
}

} // namespace game
