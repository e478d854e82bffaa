/*
 * Draws random numbers from two sources. `DrawBelow` uses a generator held here, created on first
 * use or by `SeedRandomizer`, while the ranges, tests and group picks go through `engine::Random`.
 * The two meet in `Reset`, which restarts the engine's sequence from the `randomSeed` kept beside
 * the generator.
 */
#include "kit/RandomUtils.h"

#include "engine/core/Host.h"
#include "engine/core/PortableMath.h"
#include "engine/core/StaticResets.h"

#include <chrono>
#include <limits>
#include <memory>
#include <numbers>

namespace game {

namespace {

// Uniform in [0, bound) by rejection of the draws past the last whole multiple of `bound`: specified to
// the bit, unlike the standard distributions.
std::uint32_t UniformBelow(std::mt19937& randomizer, std::uint32_t bound) {
    // `bound` must not be zero. For a bound of 10 the limit is 4294967290, so the top six draws
    // are retried; keeping them would favour the remainders 0 to 5. The limit needs 64 bits
    // because a power of two leaves it at 2^32 itself.
    constexpr std::uint64_t Draws = std::uint64_t{1} << 32;
    const std::uint64_t limit = Draws - Draws % bound;
    for (;;) {
        const std::uint32_t draw = static_cast<std::uint32_t>(randomizer());
        if (draw < limit) {
            return draw % bound;
        }
    }
}

struct RandomState {
    std::mt19937 randomizer;
    std::int32_t randomSeed = 0;

    explicit RandomState(std::uint64_t seed) {
        // Both halves of the seed go in, so seeds that differ only in their upper 32 bits still
        // count as different. `randomSeed` is then drawn from the same generator, which has
        // therefore already advanced when `DrawBelow` first uses it.
        std::seed_seq sequence{static_cast<std::uint32_t>(seed), static_cast<std::uint32_t>(seed >> 32)};
        randomizer.seed(sequence);
        // In [INT32_MIN, INT32_MAX - 1].
        randomSeed = static_cast<std::int32_t>(std::int64_t{std::numeric_limits<std::int32_t>::min()} +
                                               UniformBelow(randomizer, 0xFFFFFFFFu));
    }
};

std::unique_ptr<RandomState>& StateSlot() {
    static std::unique_ptr<RandomState> state;
    return state;
}

void Install(std::uint64_t seed) {
    std::unique_ptr<RandomState>& slot = StateSlot();
    // Reseeding a filled slot only swaps the state and adds no second callback. Once a reset has
    // emptied the slot, the next install registers again.
    if (!slot) {
        engine::StaticResets::Register([] { StateSlot().reset(); });
    }
    slot = std::make_unique<RandomState>(seed);
}

RandomState& State() {
    if (!StateSlot()) {
        // A headless run is a replay of its seed; anything else takes the clock.
        const engine::Host* host = engine::Host::TryCurrent();
        Install(
            host != nullptr && host->Options().headless
                ? host->Options().seed
                : static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count()));
    }
    return *StateSlot();
}

void ResetIf(bool shuffle) {
    if (shuffle) {
        RandomUtils::Reset();
    }
}

} // namespace

std::mt19937& RandomUtils::Randomizer() {
    return State().randomizer;
}

std::uint32_t RandomUtils::DrawBelow(std::uint32_t bound) {
    return UniformBelow(Randomizer(), bound);
}

std::int32_t RandomUtils::RandomSeed() {
    return State().randomSeed;
}

// Replaces the generator and `randomSeed` together; `engine::Random` keeps its current sequence
// until the next `Reset`.
void RandomUtils::SeedRandomizer(std::uint64_t seed) {
    Install(seed);
}

void RandomUtils::Reset() {
    // The cast wraps a negative seed, so -1 becomes 4294967295. Until the state is replaced, each
    // reset starts the same sequence over.
    engine::Random::InitState(static_cast<std::uint32_t>(RandomSeed()));
}

void RandomUtils::Shuffle() {
    Reset();
}

int RandomUtils::Range(int minInclusive, int maxExclusive, bool shuffle) {
    ResetIf(shuffle);
    return engine::Random::Range(minInclusive, maxExclusive);
}

float RandomUtils::Range(float minInclusive, float maxInclusive, bool shuffle) {
    ResetIf(shuffle);
    return engine::Random::Range(minInclusive, maxInclusive);
}

glm::vec2 RandomUtils::Range(const glm::vec2& minInclusive, const glm::vec2& maxInclusive, bool shuffle) {
    // Separate statements fix the order of the draws, x before y, which a replay of the same seed
    // depends on.
    const float x = Range(minInclusive.x, maxInclusive.x, shuffle);
    const float y = Range(minInclusive.y, maxInclusive.y, shuffle);
    return {x, y};
}

glm::vec3 RandomUtils::Range(const glm::vec3& minInclusive, const glm::vec3& maxInclusive, bool shuffle) {
    const float x = Range(minInclusive.x, maxInclusive.x, shuffle);
    const float y = Range(minInclusive.y, maxInclusive.y, shuffle);
    const float z = Range(minInclusive.z, maxInclusive.z, shuffle);
    return {x, y, z};
}

bool RandomUtils::TestRange(int testVal, int minInclusive, int maxExclusive, bool shuffle) {
    // A draw equal to `testVal` passes. With 30 against 0 to 100, the draws 0 to 30 succeed, 31 of
    // 100.
    return testVal >= Range(minInclusive, maxExclusive, shuffle);
}

bool RandomUtils::TestRangeReverse(int testVal, int minInclusive, int maxExclusive, bool shuffle) {
    // Equality passes here too, so this is not the exact complement of `TestRange`: with 30
    // against 0 to 100, the draws 30 to 99 succeed, 70 of 100.
    return Range(minInclusive, maxExclusive, shuffle) >= testVal;
}

bool RandomUtils::TestRange(float testVal, float minInclusive, float maxInclusive, bool shuffle) {
    return testVal >= Range(minInclusive, maxInclusive, shuffle);
}

bool RandomUtils::TestRangeReverse(float testVal, float minInclusive, float maxInclusive, bool shuffle) {
    return Range(minInclusive, maxInclusive, shuffle) >= testVal;
}

int RandomUtils::TestGroup(std::span<const float> group) {
    float total = 0.0f;
    for (float weight : group) {
        total += weight;
    }
    const float r = engine::Random::Range(0.0f, total);
    float sum = 0.0f;
    for (std::size_t i = 0; i < group.size(); ++i) {
        sum += group[i];
        // The strict comparison keeps a zero weight from being chosen, as it does not raise the
        // sum past `r`.
        if (r < sum) {
            return static_cast<int>(i);
        }
    }
    // Reached when the group is empty, when its weights are all zero, or when the draw equals the
    // total, so callers must handle -1.
    return -1;
}

glm::vec2 RandomUtils::RandomInsideRadius(float minRadius, float maxRadius) {
    const float angle = engine::Random::Range(0.0f, 2.0f * std::numbers::pi_v<float>);
    // The length is spread evenly over the radii rather than over the area, so points lie denser
    // towards the inner radius.
    const float length = Range(minRadius, maxRadius);
    return {engine::portable::Cos(angle) * length, engine::portable::Sin(angle) * length};
}

} // namespace game
