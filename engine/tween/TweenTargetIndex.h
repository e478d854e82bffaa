#pragma once

#include <cstdint>
#include <vector>

namespace engine {

class Object;

/// The tween records bound to each object, so that killing one object's tweens costs only those.
/// A record binds through up to two links (its target and the transform it changes). Allocates nothing
/// while the records and bound objects stay within what it has grown to.
class TweenTargetIndex {
public:
    /// Which of a record's bindings.
    enum Link : std::uint32_t { TargetLink = 0, TransformLink = 1 };

    /// Room for records with slots below `slots`.
    void Reserve(std::size_t slots);
    /// Binds record `slot` to `key` through `link`, replacing what that link was bound to.
    void Bind(const Object& key, std::uint32_t slot, Link link);
    /// Unbinds record `slot`'s `link` (nothing when unbound).
    void Unbind(std::uint32_t slot, Link link);
    /// Appends the slots bound to `key` (a slot bound twice, twice) to `ioSlots`.
    void Collect(const Object& key, std::vector<std::uint32_t>& ioSlots) const;

private:
    static constexpr std::uint32_t kNone = 0xFFFFFFFFu;
    struct Node {
        const Object* key = nullptr;
        std::uint32_t previous = kNone;
        std::uint32_t next = kNone;
    };
    struct Bucket {
        const Object* key = nullptr;
        std::uint32_t head = kNone;
    };

    std::size_t Home(const Object* key) const;
    // The bucket of `key`, or of the empty place where it would go.
    std::size_t Probe(const Object* key) const;
    void Erase(std::size_t bucket);
    void Rehash(std::size_t size);

    std::vector<Node> nodes;     // two per record slot: slot * 2 + link
    std::vector<Bucket> buckets; // open addressing, linear probing, at most half full
    std::size_t used = 0;
};

} // namespace engine
