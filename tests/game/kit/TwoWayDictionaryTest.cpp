/*
 * Checks that TwoWayDictionary keeps its two maps, key to value and value to key, in step. Pairs
 * are added once and then looked up or removed from either side, and a removal must show on both.
 * Refused input, be it a duplicate or a null, must leave the pairs as they were.
 */
#include "kit/TwoWayDictionary.h"

#include <gtest/gtest.h>

#include <string>

namespace game {
namespace {

TEST(TwoWayDictionary, PairsAreFoundAndRemovedFromEitherSide) {
    TwoWayDictionary<int, std::string> map;
    map.Add(1, "x");
    map.Add(2, "y");
    EXPECT_TRUE(map.ContainsValue("x"));
    EXPECT_EQ(map.KeyMap().at(1), "x");
    EXPECT_EQ(map.ValueMap().at("y"), 2);
    EXPECT_TRUE(map.RemoveValue("x"));
    EXPECT_FALSE(map.ContainsKey(1));
    EXPECT_FALSE(map.ContainsValue("x"));
    EXPECT_TRUE(map.RemoveKey(2));
    EXPECT_EQ(map.Count(), 0u);
    EXPECT_TRUE(map.GetValueEnumerator().empty());
}

TEST(TwoWayDictionary, DuplicatesThrowAndLeaveBothSidesAsTheyWere) {
    TwoWayDictionary<int, std::string> map;
    map.Add(1, "x");
    EXPECT_THROW(map.Add(1, "z"), engine::ArgumentError);
    // The key 3 is new and only the value clashes, so a half-made entry for 3 would show in the
    // count below.
    EXPECT_THROW(map.Add(3, "x"), engine::ArgumentError);
    EXPECT_EQ(map.Count(), 1u);
    EXPECT_EQ(map.ValueMap().size(), 1u);
    EXPECT_FALSE(map.ContainsValue("z"));
    EXPECT_FALSE(map.RemoveKey(7));
    EXPECT_FALSE(map.RemoveValue("q"));
    EXPECT_EQ(map.Count(), 1u);
}

TEST(TwoWayDictionary, NullKeysAndValuesAreIgnored) {
    int a = 0, b = 0;
    TwoWayDictionary<const int*, const int*> map;
    map.Add(nullptr, &a);
    map.Add(&a, nullptr);
    EXPECT_EQ(map.Count(), 0u);
    map.Add(&a, &b);
    // This is the same object seen through its interface, so Clear on the view empties the map
    // itself.
    ITwoWayDictionary<const int*, const int*>& view = map;
    int pairs = 0;
    for (const auto& [key, value] : view.GetEnumerator()) {
        EXPECT_EQ(key, &a);
        EXPECT_EQ(value, &b);
        ++pairs;
    }
    EXPECT_EQ(pairs, 1);
    view.Clear();
    EXPECT_FALSE(view.ContainsKey(&a));
}

} // namespace
} // namespace game
