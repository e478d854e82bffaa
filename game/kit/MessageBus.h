#pragma once

#include "kit/Singleton.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace game {

/// Handler of one message type: the message and the sender name.
template <typename T> using IBusMessageHandler = std::function<void(const T& msg, const std::string& sender)>;

/// Synchronous publish/subscribe by message type. One handler per receiver and type;
/// receivers are called in the order they first subscribed. Main thread only.
class MessageBus : public Singleton<MessageBus> {
public:
    /// Delivers `msg` to every receiver subscribed to T before this call began.
    template <typename T> void Publish(const T& msg = T{}, const std::string& sender = std::string()) {
        Channel<T>* channel = Find<T>();
        if (channel == nullptr) {
            return;
        }
        channel->Deliver(msg, sender, *this);
    }

    /// Registers `handler` for `receiver`; a second subscription replaces the handler in place.
    template <typename T> void Subscribe(const void* receiver, IBusMessageHandler<T> handler) {
        Get<T>().Set(receiver, std::move(handler));
    }

    /// Removes `receiver`'s handler for T only.
    template <typename T> void Unsubscribe(const void* receiver) {
        if (Channel<T>* channel = Find<T>()) {
            channel->Remove(receiver);
        }
    }

    /// Removes every handler for T.
    template <typename T> void UnsubscribeAll() {
        if (Channel<T>* channel = Find<T>()) {
            channel->Clear();
        }
    }

private:
    // A receiver and where its entry stood when the delivery began.
    struct Recipient {
        const void* receiver;
        std::size_t at;
    };
    using Receivers = std::vector<Recipient>;

    struct ChannelBase {
        virtual ~ChannelBase() = default;
    };

    template <typename T> class Channel : public ChannelBase {
    public:
        using Handler = std::shared_ptr<const IBusMessageHandler<T>>;

        void Set(const void* receiver, IBusMessageHandler<T> handler) {
            auto shared = std::make_shared<const IBusMessageHandler<T>>(std::move(handler));
            auto found = index.find(receiver);
            if (found != index.end()) {
                entries[found->second].handler = std::move(shared);
                return;
            }
            index.emplace(receiver, entries.size());
            entries.push_back({receiver, std::move(shared)});
        }

        // Leaves a gap, so that the others keep their places; gaps are closed once they are half the list,
        // which keeps a removal constant time however many receivers there are.
        void Remove(const void* receiver) {
            auto found = index.find(receiver);
            if (found == index.end()) {
                return;
            }
            entries[found->second] = Entry{};
            index.erase(found);
            if (++gaps * 2 > entries.size()) {
                CloseGaps();
            }
        }

        void Clear() {
            entries.clear();
            index.clear();
            gaps = 0;
        }

        void Deliver(const T& msg, const std::string& sender, MessageBus& bus) {
            // The receiver list is copied so that subscriptions made during delivery wait for the next one;
            // the copy lives in a buffer reused per nesting depth, so a steady publish allocates nothing.
            Receivers& receivers = bus.AcquireScratch();
            for (std::size_t i = 0; i < entries.size(); ++i) {
                if (entries[i].handler) {
                    receivers.push_back({entries[i].receiver, i});
                }
            }
            struct Release {
                MessageBus& bus;
                ~Release() { bus.ReleaseScratch(); }
            } release{bus};
            for (const Recipient& recipient : receivers) {
                const Entry* entry = EntryOf(recipient.receiver, recipient.at);
                if (entry == nullptr) {
                    continue;
                }
                // Hold the handler: it may be replaced while it runs.
                Handler handler = entry->handler;
                (*handler)(msg, sender);
            }
        }

    private:
        // An entry without a handler is a gap left by a removal.
        struct Entry {
            const void* receiver = nullptr;
            Handler handler;
        };

        // The entry registered for `receiver` now; `hint` is where it stood when the delivery began, which
        // holds unless gaps were closed meanwhile.
        const Entry* EntryOf(const void* receiver, std::size_t hint) const {
            if (hint < entries.size() && entries[hint].handler && entries[hint].receiver == receiver) {
                return &entries[hint];
            }
            auto found = index.find(receiver);
            return found == index.end() ? nullptr : &entries[found->second];
        }

        void CloseGaps() {
            std::erase_if(entries, [](const Entry& entry) { return !entry.handler; });
            gaps = 0;
            for (std::size_t i = 0; i < entries.size(); ++i) {
                index[entries[i].receiver] = i;
            }
        }

        std::vector<Entry> entries;
        std::unordered_map<const void*, std::size_t> index;
        std::size_t gaps = 0;
    };

    static std::size_t NextTypeIndex() {
        static std::size_t next = 0;
        return next++;
    }

    template <typename T> static std::size_t TypeIndex() {
        static const std::size_t index = NextTypeIndex();
        return index;
    }

    template <typename T> Channel<T>* Find() {
        std::size_t type = TypeIndex<T>();
        if (type >= messageDict.size() || !messageDict[type]) {
            return nullptr;
        }
        return static_cast<Channel<T>*>(messageDict[type].get());
    }

    template <typename T> Channel<T>& Get() {
        std::size_t type = TypeIndex<T>();
        if (type >= messageDict.size()) {
            messageDict.resize(type + 1);
        }
        if (!messageDict[type]) {
            messageDict[type] = std::make_unique<Channel<T>>();
        }
        return *static_cast<Channel<T>*>(messageDict[type].get());
    }

    Receivers& AcquireScratch();
    void ReleaseScratch();

    std::vector<std::unique_ptr<ChannelBase>> messageDict;
    std::vector<std::unique_ptr<Receivers>> scratch;
    std::size_t depth = 0;
};

} // namespace game
