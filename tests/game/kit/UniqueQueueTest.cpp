/*
 * Exercises a queue that holds each item once and hands items out oldest or newest first, as
 * chosen in its constructor. Abc builds the same three items for either mode, so the tests can set
 * the two orders side by side. An item may be added again once it has left, which means that a
 * removal must also free it for the duplicate check.
 */
#include "kit/UniqueQueue.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace game {
namespace {

using Items = std::vector<std::string>;

// With `fifo` true, "a" leaves first; with false, "c" does.
UniqueQueue<std::string> Abc(bool fifo) {
    UniqueQueue<std::string> queue(fifo);
    for (const char* item : {"a", "b", "c"}) {
        queue.Enqueue(item);
    }
    return queue;
}

TEST(UniqueQueue, LastInFirstOutDequeuesNewestFirstAndIgnoresRepeats) {
    UniqueQueue<std::string> queue = Abc(false);
    EXPECT_FALSE(queue.Add("b"));
    EXPECT_EQ(queue.Count(), 3u);
    Items out;
    while (queue.Count() > 0) {
        out.push_back(queue.Dequeue());
    }
    EXPECT_EQ(out, (Items{"c", "b", "a"}));
    EXPECT_FALSE(queue.Contains("a"));
}

TEST(UniqueQueue, FirstInFirstOutDequeuesOldestFirst) {
    UniqueQueue<std::string> queue = Abc(true);
    EXPECT_EQ(queue.Peek(), "a");
    EXPECT_EQ(queue.Dequeue(), "a");
    EXPECT_EQ(queue.Dequeue(), "b");
    EXPECT_TRUE(queue.Add("a")); // gone, so new again
    EXPECT_EQ(queue.ToList(), (Items{"c", "a"}));
}

TEST(UniqueQueue, PeekXAndToListFollowTheMode) {
    const UniqueQueue<std::string> fifo = Abc(true);
    const UniqueQueue<std::string> lifo = Abc(false);
    EXPECT_EQ(fifo.PeekX(2), (Items{"a", "b"}));
    // These are the next two to leave, but listed in the order they were added. ToList gives the
    // leaving order instead.
    EXPECT_EQ(lifo.PeekX(2), (Items{"b", "c"}));
    EXPECT_EQ(fifo.PeekX(10), (Items{"a", "b", "c"}));
    // A negative count gives nothing, while one above the size gives the whole queue.
    EXPECT_EQ(lifo.PeekX(-1), Items{});
    EXPECT_EQ(fifo.ToList(), (Items{"a", "b", "c"}));
    EXPECT_EQ(lifo.ToList(), (Items{"c", "b", "a"}));
    EXPECT_EQ(lifo.ToArray(), (Items{"a", "b", "c"}));
}

TEST(UniqueQueue, UnionWithAddsAllOrNothing) {
    UniqueQueue<std::string> queue(true);
    queue.Add("a");
    // "d" is new, but the repeated "a" refuses the whole batch, so "d" is not added either.
    EXPECT_FALSE(queue.UnionWith({"d", "a"}));
    EXPECT_EQ(queue.ToList(), (Items{"a"}));
    EXPECT_TRUE(queue.UnionWith(Items{"d", "e"}));
    EXPECT_EQ(queue.ToList(), (Items{"a", "d", "e"}));
}

TEST(UniqueQueue, IndexedAccessOutsideTheQueueGivesEmptyAndChangesNothing) {
    UniqueQueue<std::string> queue = Abc(true);
    EXPECT_EQ(queue.GetAt(5), "");
    EXPECT_EQ(queue.GetAt(-1), "");
    EXPECT_EQ(queue.GetAt(1), "b");
    queue.RemoveAt(3);
    queue.RemoveAt(-1);
    EXPECT_EQ(queue.Count(), 3u);
    queue.RemoveAt(1);
    EXPECT_EQ(queue.ToList(), (Items{"a", "c"}));
    EXPECT_FALSE(queue.Contains("b"));
    EXPECT_TRUE(queue.Remove("a"));
    EXPECT_FALSE(queue.Remove("a"));
    queue.Clear();
    EXPECT_EQ(queue.Count(), 0u);
    // Unlike GetAt, Peek throws when there is no item to return.
    EXPECT_THROW(queue.Peek(), engine::InvalidOperationError);
}

} // namespace
} // namespace game
