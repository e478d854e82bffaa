/*
 * Collects hashes and, each time the list reaches `Capacity`, drops every other one and doubles
 * the step.
 */
#include "run/StateHashTrail.h"

#include <cstdio>

namespace arena {

void StateHashTrail::Add(std::uint64_t hash) {
    if (hashes.empty()) {
        hashes.reserve(Capacity);
    }
    hashes.push_back(hash);
    if (hashes.size() < Capacity) {
        return;
    }
    // Kept: the seconds that are multiples of the doubled step, at the odd places.
    std::size_t kept = 0;
    // First thinning: index 1 (second 2) moves to 0, index 3 (second 4) to 1, and so on until 4096
    // remain. `kept` stays below `i`, so no unread hash is overwritten.
    for (std::size_t i = 1; i < hashes.size(); i += 2) {
        hashes[kept++] = hashes[i];
    }
    hashes.resize(kept);
    every *= 2;
}

std::vector<std::string> StateHashTrail::Hex() const {
    std::vector<std::string> texts;
    texts.reserve(hashes.size());
    for (const std::uint64_t hash : hashes) {
        texts.push_back(Hex(hash));
    }
    return texts;
}

std::string StateHashTrail::Hex(std::uint64_t hash) {
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}

} // namespace arena
