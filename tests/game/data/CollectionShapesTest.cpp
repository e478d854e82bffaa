/*
 * Checks the keyed, list and single-model collections with a small Reward model, and the
 * ready-made AdjustDataCollection as it stands. The three storage round trips edit and save
 * through one collection object, restart the data folder, then read through a new object, so the
 * values found must come from storage and not from memory. Some tests also compare the raw stored
 * text, which fixes the key order and the storage name as part of the format.
 */
#include "support/TempDataDir.h"

#include "data/AdjustDataCollection.h"
#include "data/BaseDictCollection.h"
#include "data/BaseListCollection.h"
#include "data/BaseSingletonCollection.h"
#include "data/PersistenceManager.h"
#include "data/Storage.h"
#include "engine/core/Errors.h"
#include "engine/kv/FileStore.h"

#include <gtest/gtest.h>

namespace game {
namespace {

struct Reward {
    std::string id;
    int amount = 0;
    // Compares both id and amount; the EXPECT_EQ checks on whole rewards rely on it.
    bool operator==(const Reward&) const = default;
};

// Models convert to ordered JSON, so their members are stored in declaration order.
void to_json(nlohmann::ordered_json& json, const Reward& reward) {
    json = {{"id", reward.id}, {"amount", reward.amount}};
}

void from_json(const nlohmann::ordered_json& json, Reward& reward) {
    json.at("id").get_to(reward.id);
    json.at("amount").get_to(reward.amount);
}

using Rewards = BaseListCollection<Reward, Storage::PLAYER_PREFS>;
using Inbox = BaseDictCollection<Reward, Storage::FILE>;
using Last = BaseSingletonCollection<Reward, Storage::PLAYER_PREFS>;

TEST(BaseDictCollection, KeepsModelsByKeyInInsertionOrder) {
    testsupport::TempDataDir data;
    {
        Inbox inbox;
        EXPECT_EQ(inbox.StorageName(), "BaseDictCollection`2");
        inbox.Set("b", {"coin", 5});
        inbox.Set("a", {"gem", 1});
        // Setting an existing key replaces the value but keeps its place: "b" stays ahead of "c"
        // in the key list below, although it was set again after "a".
        inbox.Set("b", {"coin", 6});
        EXPECT_THROW(inbox.Get("zzz"), engine::KeyNotFoundError);
        EXPECT_EQ(inbox.GetIfContains("zzz", {"none", 0}).id, "none");
        inbox.SetAndSave("c", {"key", 2});
        inbox.Remove("a");
        inbox.Save();
    }
    data.Restart();
    Inbox inbox;
    EXPECT_EQ(inbox.GetAllKeys(), (std::vector<std::string>{"b", "c"}));
    EXPECT_EQ(inbox.Get("b"), (Reward{"coin", 6}));
    // The text must match exactly, so id has to come before amount, as to_json writes them.
    EXPECT_EQ(PersistenceManager::Instance().GetFile("BaseDictCollection`2"),
              R"({"b":{"id":"coin","amount":6},"c":{"id":"key","amount":2}})");
    inbox.ClearAll();
    EXPECT_EQ(inbox.Count(), 0);
}

TEST(BaseListCollection, EditsAndStoresAnArray) {
    testsupport::TempDataDir data;
    {
        Rewards rewards;
        rewards.Append({"b", 2});
        rewards.Prepend({"a", 1});
        // Two items are present, so index 2, equal to the count, appends. The next insert at 2
        // pushes "d" to index 3, giving a, b, c, d.
        rewards.Insert(2, {"d", 4});
        rewards.Insert(2, {"c", 3});
        rewards.Replace(3, {"d", 40});
        rewards.Remove({"c", 3});
        // Removing a value that is not in the list changes nothing and does not throw.
        rewards.Remove({"absent", 0});
        rewards.AddRange({{"e", 5}});
        rewards.RemoveAt(0);
        // The list is now b, d, e, so the valid indexes are 0 to 2.
        EXPECT_THROW(rewards.Get(4), engine::ArgumentOutOfRangeError);
        EXPECT_THROW(rewards.Insert(-1, {}), engine::ArgumentOutOfRangeError);
        rewards.Save();
    }
    data.Restart();
    EXPECT_EQ(Rewards().GetAll(), (std::vector<Reward>{{"b", 2}, {"d", 40}, {"e", 5}}));
}

TEST(BaseSingletonCollection, HoldsOneModelOrNone) {
    testsupport::TempDataDir data;
    {
        Last last;
        EXPECT_EQ(last.Get(), std::nullopt);
        EXPECT_EQ(last.GetIfContains({"default", 0}).id, "default");
        last.SetAndSave({"gem", 9});
    }
    data.Restart();
    {
        Last last;
        EXPECT_EQ(last.Get(), (Reward{"gem", 9}));
        last.Remove();
        last.Save();
    }
    data.Restart();
    // Saving after Remove deletes the entry itself; the raw lookup below would otherwise still
    // find some text.
    EXPECT_EQ(Last().Get(), std::nullopt) << "a removed model leaves no stored entry";
    EXPECT_EQ(PersistenceManager::Instance().GetPrefs("BaseSingletonCollection`2"), std::nullopt);
}

TEST(AdjustDataCollection, IsAnEmptyDictionaryOfTextsUnderItsOwnName) {
    testsupport::TempDataDir data;
    EXPECT_EQ(AdjustDataCollection::Instance().StorageName(), "AdjustDataCollection");
    EXPECT_EQ(AdjustDataCollection::Instance().Count(), 0);
    // No separate Save is needed: the raw text is already in the preference store on the next
    // line.
    AdjustDataCollection::Instance().SetAndSave("adid", "abc");
    EXPECT_EQ(PersistenceManager::Instance().GetPrefs("AdjustDataCollection"), R"({"adid":"abc"})");
}

} // namespace
} // namespace game
