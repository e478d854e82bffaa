#pragma once

#include "engine/core/Errors.h"

#include <algorithm>
#include <cstddef>
#include <functional>
#include <initializer_list>
#include <unordered_set>
#include <vector>

namespace game {

/// A queue (first in, first out) or stack (last in, first out) that holds each item at most once.
template <typename T, typename Hash = std::hash<T>> class UniqueQueue {
public:
    explicit UniqueQueue(bool fifo) : mFifo(fifo) {}

    /// Appends a new item; false, and nothing changes, when it is already there.
    bool Add(const T& item) {
        if (!set.insert(item).second) {
            return false;
        }
        mQueue.push_back(item);
        return true;
    }

    /// `Add` with the result dropped.
    void Enqueue(const T& item) { Add(item); }

    /// Adds all `items` in order, or none when any of them is already there.
    template <typename Range> bool UnionWith(const Range& items) {
        for (const T& item : items) {
            if (Contains(item)) {
                return false;
            }
        }
        for (const T& item : items) {
            Add(item);
        }
        return true;
    }
    bool UnionWith(std::initializer_list<T> items) { return UnionWith<std::initializer_list<T>>(items); }

    /// Removes the item when present.
    bool Remove(const T& item) {
        if (set.erase(item) == 0) {
            return false;
        }
        mQueue.erase(std::find(mQueue.begin(), mQueue.end(), item));
        return true;
    }

    /// The item at `i` in insertion order, or the empty value outside the queue.
    T GetAt(int i) const { return InRange(i) ? mQueue[static_cast<std::size_t>(i)] : T{}; }

    /// Removes the item at `i` in insertion order; nothing outside the queue.
    void RemoveAt(int i) {
        if (InRange(i)) {
            set.erase(mQueue[static_cast<std::size_t>(i)]);
            mQueue.erase(mQueue.begin() + i);
        }
    }

    /// The next item out: the oldest when first in first out, else the newest. Throws when empty.
    const T& Peek() const {
        if (mQueue.empty()) {
            throw engine::InvalidOperationError("Queue empty.");
        }
        return mFifo ? mQueue.front() : mQueue.back();
    }

    /// Takes the next item out. Throws when empty.
    T Dequeue() {
        T item = Peek();
        Remove(item);
        return item;
    }

    /// Up to `limit` items from the out end, in insertion order.
    std::vector<T> PeekX(int limit) const {
        const std::size_t n = std::min(mQueue.size(), static_cast<std::size_t>(std::max(limit, 0)));
        return mFifo ? std::vector<T>(mQueue.begin(), mQueue.begin() + static_cast<std::ptrdiff_t>(n))
                     : std::vector<T>(mQueue.end() - static_cast<std::ptrdiff_t>(n), mQueue.end());
    }

    /// The items in the order they come out: insertion order, or newest first when last in first out.
    std::vector<T> ToList() const { return mFifo ? mQueue : std::vector<T>(mQueue.rbegin(), mQueue.rend()); }

    /// The items in insertion order.
    std::vector<T> ToArray() const { return mQueue; }

    void Clear() {
        set.clear();
        mQueue.clear();
    }

    std::size_t Count() const { return mQueue.size(); }
    bool Contains(const T& item) const { return set.contains(item); }

private:
    bool InRange(int i) const { return i >= 0 && static_cast<std::size_t>(i) < mQueue.size(); }

    std::unordered_set<T, Hash> set;
    std::vector<T> mQueue;
    bool mFifo;
};

} // namespace game
