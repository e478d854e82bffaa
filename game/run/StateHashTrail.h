#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace arena {

/// The state hash at whole seconds of game time, in bounded memory: one a second up to `Capacity`, then
/// one every 2, 4, 8... seconds, the older ones thinned to match, so a run of any length keeps at most
/// `Capacity` hashes and two runs still compare second by second over their first `Capacity` seconds.
class StateHashTrail {
public:
    static constexpr std::size_t Capacity = 8192;

    /// Whether the hash at whole second `second` (1, 2, ...) is kept.
    bool Wants(std::int64_t second) const { return second % every == 0; }
    /// Keeps `hash`, taken at the next whole second that `Wants` it.
    void Add(std::uint64_t hash);

    /// Seconds between kept hashes: the i-th (from 0) was taken at second (i + 1) x `EverySeconds`.
    std::int64_t EverySeconds() const { return every; }
    /// The kept hashes, 16 hex digits each.
    std::vector<std::string> Hex() const;
    /// `hash` as 16 hex digits.
    static std::string Hex(std::uint64_t hash);

private:
    std::vector<std::uint64_t> hashes;
    std::int64_t every = 1;
};

} // namespace arena
