#pragma once

#include <cstdint>
#include <functional>
#include <vector>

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
        entries.push_back({token, std::move(handler)});
        return token;
    }

    /// Removes the handler added under `token`; unknown tokens are ignored.
    void Remove(Token token) {
        std::erase_if(entries, [token](const Entry& e) { return e.token == token; });
    }

    /// Removes every handler.
    void Clear() { entries.clear(); }

    bool Empty() const { return entries.empty(); }
    std::size_t Count() const { return entries.size(); }

    /// Calls every handler with `args`, in order of adding.
    void Invoke(Args... args) const {
        if (entries.empty()) {
            return;
        }
        const std::vector<Entry> snapshot = entries;
        for (const Entry& entry : snapshot) {
            entry.handler(args...);
        }
    }

    void operator()(Args... args) const { Invoke(args...); }

private:
    struct Entry {
        Token token;
        Handler handler;
    };
    std::vector<Entry> entries;
    Token lastToken = 0;
};

} // namespace engine
