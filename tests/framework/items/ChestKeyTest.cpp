/*
 * Follows one chest's key record through three changes and compares two ways of hearing about
 * them. Observers subscribed to the chest id hear each change, even one that leaves the amount as
 * it was, while the added and removed hooks stay silent when 0 is added.
 */
#include "framework/items/ChestKey.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/items/UserInventory.h"
#include "tests/framework/RewardContent.h"

// GCC 12 reports string concatenations with a literal as overlapping copies (its bug 105651).
#pragma GCC diagnostic ignored "-Wrestrict"

namespace gatehold {
namespace {

using namespace test;

class ChestKeyTest : public RewardContent {};

TEST_F(ChestKeyTest, EveryChangeNotifiesTheChestIdAndOnlyRealChangesRaiseAnEvent) {
    UserInventory* inventory = UserInventory::Ins();
    ASSERT_NE(inventory, nullptr);
    std::vector<std::string> events;
    inventory->onChestKeyAdded = [&](ChestKey& k, UnitApplyType) { events.push_back("+" + std::to_string(k.Amount())); };
    inventory->onChestKeyRemoved = [&](ChestKey& k, UnitApplyType) { events.push_back("-" + std::to_string(k.Amount())); };
    std::vector<std::string> heard;
    Recorder observer("o", heard);
    inventory->Subcribe(&observer, {"1"});
    // Drops anything heard while subscribing. The Save after it resets the dirty flag, so the flag
    // checked below comes from AddKey.
    heard.clear();
    inventory->Save();

    ChestKey& key = inventory->AddKey(kOakChest, 0, UnitApplyType::Bundle);
    EXPECT_EQ(key.ChestId(), kOakChest);
    EXPECT_EQ(key.Amount(), 0);
    EXPECT_TRUE(inventory->dirty);
    key.AddAmount(-1, UnitApplyType::Single);
    EXPECT_EQ(key.Amount(), 0) << "never below 0";
    EXPECT_EQ(&inventory->AddKey(kOakChest, 2, UnitApplyType::Bundle), &key) << "the record is reused";
    EXPECT_EQ(inventory->ChestKeys().size(), 1u);
    // One entry each for adding 0, removing 1 and adding 2.
    EXPECT_EQ(heard, (std::vector<std::string>{"o:1", "o:1", "o:1"}));
    EXPECT_EQ(events, (std::vector<std::string>{"-0", "+2"})) << "0 raises nothing; removing from 0 still raises";
    // The observer is a local, so it must leave the inventory before it goes out of scope.
    inventory->Unsubcribe(&observer);
}

}  // namespace
}  // namespace gatehold
