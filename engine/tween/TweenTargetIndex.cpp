/*
 * Maps an object's address to the tween slots bound to it, so that they are found without scanning
 * the other tweens. An open-addressed hash table with linear probing holds the head of a doubly
 * linked list per object, and the list nodes live in an array indexed by slot * 2 + link. Bind and
 * Unbind keep table and lists in step, and a bucket is erased when its list runs empty. Addresses
 * are hashed and compared but not dereferenced.
 */
#include "engine/tween/TweenTargetIndex.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <functional>

namespace engine {

void TweenTargetIndex::Reserve(std::size_t slots) {
    if (nodes.size() < slots * 2) {
        nodes.resize(slots * 2);
    }
    // 251 slots need 502 nodes and get 512 buckets. The size must stay a power of two because Home
    // and Probe wrap with a mask.
    const std::size_t wanted = std::bit_ceil(std::max<std::size_t>(16, slots * 2));
    if (buckets.size() < wanted) {
        Rehash(wanted);
    }
}

std::size_t TweenTargetIndex::Home(const Object* key) const {
    // Objects are heap blocks: the low bits say little, so mix them up.
    auto bits = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(key));
    bits ^= bits >> 33;
    bits *= 0xff51afd7ed558ccdULL;
    bits ^= bits >> 33;
    return static_cast<std::size_t>(bits) & (buckets.size() - 1);
}

std::size_t TweenTargetIndex::Probe(const Object* key) const {
    std::size_t at = Home(key);
    // Ends at the key or at the first empty bucket, which exists because Bind keeps the table at
    // most half full.
    while (buckets[at].key != nullptr && buckets[at].key != key) {
        at = (at + 1) & (buckets.size() - 1);
    }
    return at;
}

void TweenTargetIndex::Bind(const Object& key, std::uint32_t slot, Link link) {
    // A link holds one object at a time, so the old one is taken off its list before the node is
    // reused.
    Unbind(slot, link);
    Reserve(slot + 1);
    // With 16 buckets, the ninth key gives 18 > 16 and doubles the table. This comes before Probe,
    // as rehashing moves the buckets.
    if ((used + 1) * 2 > buckets.size()) {
        Rehash(buckets.size() * 2);
    }
    const std::size_t at = Probe(&key);
    Bucket& bucket = buckets[at];
    if (bucket.key == nullptr) {
        bucket.key = &key;
        ++used;
    }
    const std::uint32_t id = slot * 2 + link;
    Node& node = nodes[id];
    node.key = &key;
    node.previous = kNone;
    node.next = bucket.head;
    if (bucket.head != kNone) {
        nodes[bucket.head].previous = id;
    }
    bucket.head = id;
}

void TweenTargetIndex::Unbind(std::uint32_t slot, Link link) {
    const std::uint32_t id = slot * 2 + link;
    if (id >= nodes.size() || nodes[id].key == nullptr) {
        return;
    }
    Node& node = nodes[id];
    // Looked up before the node is reset, since its key is what leads to the bucket.
    const std::size_t at = Probe(node.key);
    if (node.previous != kNone) {
        nodes[node.previous].next = node.next;
    } else {
        buckets[at].head = node.next;
    }
    if (node.next != kNone) {
        nodes[node.next].previous = node.previous;
    }
    node = Node{};
    if (buckets[at].head == kNone) {
        Erase(at);
    }
}

void TweenTargetIndex::Collect(const Object& key, std::vector<std::uint32_t>& ioSlots) const {
    if (buckets.empty()) {
        return;
    }
    const Bucket& bucket = buckets[Probe(&key)];
    for (std::uint32_t id = bucket.key == nullptr ? kNone : bucket.head; id != kNone; id = nodes[id].next) {
        ioSlots.push_back(id / 2);
    }
}

void TweenTargetIndex::Erase(std::size_t bucket) {
    // Backward-shift deletion keeps every later key of the run reachable from its home.
    const std::size_t mask = buckets.size() - 1;
    std::size_t hole = bucket;
    std::size_t at = (hole + 1) & mask;
    while (buckets[at].key != nullptr) {
        // With 16 buckets and the hole at 0, a key at 1 with home 14 moves (3 >= 1), while one
        // whose home is 1 stays (0 < 1).
        const std::size_t home = Home(buckets[at].key);
        // Move it back when the hole lies between its home and where it sits (cyclically).
        if (((at - home) & mask) >= ((at - hole) & mask)) {
            buckets[hole] = buckets[at];
            hole = at;
        }
        at = (at + 1) & mask;
    }
    buckets[hole] = Bucket{};
    --used;
}

// Nodes refer to each other by index, so moving the bucket heads keeps the lists intact. The new
// table is in place before probing because Probe reads its size.
void TweenTargetIndex::Rehash(std::size_t size) {
    std::vector<Bucket> old = std::move(buckets);
    buckets.assign(size, Bucket{});
    for (const Bucket& bucket : old) {
        if (bucket.key != nullptr) {
            buckets[Probe(bucket.key)] = bucket;
        }
    }
}

} // namespace engine
