/*
 * Times addition, comparison, formatting and parsing of BigNumber and division of BigDecimal over
 * fixed operand lists. Each benchmark prepares its operands before its loop and then takes the
 * next list entry per iteration, wrapping round with a modulo, so a reported time is the average
 * over a mix of eight inputs, not the cost of one. Addition and comparison share the pairs from
 * ParsedPairs, which makes their times comparable. Results go through DoNotOptimize, since the
 * compiler could otherwise drop work whose result nobody reads.
 */
#include "kit/BigDecimal.h"
#include "kit/BigNumber.h"

#include <benchmark/benchmark.h>

#include <array>
#include <string>
#include <utility>
#include <vector>

// The operand lists are the same as in bench/big_numbers_peer.py, which runs this mix with
// Python's decimal module; keep them in step.
namespace {

using game::BigDecimal;
using game::BigNumber;

// The size in the type has to match the entries: with fewer, the rest would be pairs of null
// pointers handed to Parse. The mix includes a carry into a new digit (999 + 1) and a small
// remainder of opposite signs (100 + -99.5 = 0.5).
constexpr std::array<std::pair<const char*, const char*>, 8> NumberPairs = {{{"1.5K", "2.25K"},
                                                                             {"999", "1"},
                                                                             {"1.5M", "250"},
                                                                             {"12.34a", "5.6T"},
                                                                             {"-1.995K", "2K"},
                                                                             {"0.5", "0.25"},
                                                                             {"7.77B", "3.33B"},
                                                                             {"100", "-99.5"}}};

// Used by both the formatting and the parsing benchmark, so a change here shifts both times.
constexpr std::array<const char*, 8> Texts = {"1.5K", "250", "2aa", "0.5", "-1234", "12.34T", "999.9K", "1k"};

// Quotients that end (1.5 / 0.25 = 6, 1 / 8 = 0.125) stand beside ones that never do (1 / 3, 22 /
// 7, -10 / 3).
constexpr std::array<std::pair<const char*, const char*>, 8> DivisionPairs = {{{"1", "3"},
                                                                               {"22", "7"},
                                                                               {"1.5", "0.25"},
                                                                               {"1000000", "7"},
                                                                               {"2", "1024"},
                                                                               {"123.456", "0.001"},
                                                                               {"-10", "3"},
                                                                               {"1", "8"}}};

std::vector<std::pair<BigNumber, BigNumber>> ParsedPairs() {
    std::vector<std::pair<BigNumber, BigNumber>> pairs;
    for (const auto& [a, b] : NumberPairs) {
        pairs.emplace_back(BigNumber::Parse(a), BigNumber::Parse(b));
    }
    return pairs;
}

void BM_BigNumberAdd(benchmark::State& state) {
    const auto pairs = ParsedPairs();
    std::size_t i = 0;
    for (auto _ : state) {
        // A reference into the list, so copying the operands is not part of the measured time.
        const auto& [a, b] = pairs[i++ % pairs.size()];
        benchmark::DoNotOptimize(a + b);
    }
}
BENCHMARK(BM_BigNumberAdd);

void BM_BigNumberCompare(benchmark::State& state) {
    const auto pairs = ParsedPairs();
    std::size_t i = 0;
    for (auto _ : state) {
        const auto& [a, b] = pairs[i++ % pairs.size()];
        benchmark::DoNotOptimize(a.CompareTo(b));
    }
}
BENCHMARK(BM_BigNumberCompare);

void BM_BigNumberToString(benchmark::State& state) {
    std::vector<BigNumber> values;
    for (const char* text : Texts) {
        values.push_back(BigNumber::Parse(text));
    }
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(values[i++ % values.size()].ToString());
    }
}
BENCHMARK(BM_BigNumberToString);

void BM_BigNumberParse(benchmark::State& state) {
    // The strings are built before the loop, which keeps their construction out of the parsing
    // time.
    std::vector<std::string> texts(Texts.begin(), Texts.end());
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(BigNumber::Parse(texts[i++ % texts.size()]));
    }
}
BENCHMARK(BM_BigNumberParse);

void BM_BigDecimalDivide(benchmark::State& state) {
    std::vector<std::pair<BigDecimal, BigDecimal>> pairs;
    for (const auto& [a, b] : DivisionPairs) {
        pairs.emplace_back(BigDecimal::Parse(a), BigDecimal::Parse(b));
    }
    std::size_t i = 0;
    for (auto _ : state) {
        const auto& [a, b] = pairs[i++ % pairs.size()];
        benchmark::DoNotOptimize(a / b);
    }
}
BENCHMARK(BM_BigDecimalDivide);

} // namespace
