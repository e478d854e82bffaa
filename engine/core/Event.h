#pragma once

#include <cstdint>
#include <deque>
#include <functional>

namespace engine {

/// A multicast callback list: handlers run in the order they were added.
/// Handlers added or removed while the event is being invoked take effect from the next invocation.
template <typename... Args> class Event {
public:
    using Handler = std::function<void(Args...)>;
    using Token = std::uint64_t;

    /// Adds a handler; the token removes it again.
    Token Add(Handler handler) {
        Token token = ++lastToken;
        // A deque keeps the handlers that are running where they are.
        entries.push_back({token, std::move(handler), 0});
        return token;
    }

    /// Removes the handler added under `token`; unknown tokens are ignored.
    void Remove(Token token) {
        for (Entry& entry : entries) {
            if (entry.token == token && entry.removedAt == 0) {
                MarkRemoved(entry);
            }
        }
        CompactUnlessInvoking();
    }

    /// Removes every handler.
    void Clear() {
        for (Entry& entry : entries) {
            if (entry.removedAt == 0) {
                MarkRemoved(entry);
            }
        }
        CompactUnlessInvoking();
    }

    bool Empty() const { return Count() == 0; }
    std::size_t Count() const { return entries.size() - removed; }

    /// Calls every handler with `args`, in order of adding. Allocates nothing: the handlers present when
    /// the call starts run, those removed since it started included.
    void Invoke(Args... args) const {
        if (entries.empty()) {
            return;
        }
        const std::size_t count = entries.size();
        const std::uint64_t start = removals;
        const Invoking invoking{*this};
        for (std::size_t i = 0; i < count; ++i) {
            const Entry& entry = entries[i];
            if (entry.removedAt == 0 || entry.removedAt > start) {
                entry.handler(args...);
            }
        }
    }

    void operator()(Args... args) const { Invoke(args...); }

private:
    struct Entry {
        Token token;
        Handler handler;
        std::uint64_t removedAt; // 0 while present, else the removal's number
    };

    // Counts nested invocations; the last one out drops the handlers removed meanwhile.
    struct Invoking {
        const Event& event;
        explicit Invoking(const Event& e) : event(e) { ++event.depth; }
        ~Invoking() {
            if (--event.depth == 0) {
                event.Compact();
            }
        }
    };

    void MarkRemoved(Entry& entry) {
        entry.removedAt = ++removals;
        ++removed;
    }
    void CompactUnlessInvoking() {
        if (depth == 0) {
            Compact();
        }
    }
    // Removed handlers wait here while a call runs: one of them may be the running one.
    void Compact() const {
        if (removed != 0) {
            std::erase_if(entries, [](const Entry& e) { return e.removedAt != 0; });
            removed = 0;
        }
    }

    mutable std::deque<Entry> entries;
    mutable std::size_t removed = 0;
    mutable int depth = 0;
    std::uint64_t removals = 0;
    Token lastToken = 0;
};

} // namespace engine
