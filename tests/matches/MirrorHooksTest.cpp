// The currency and inventory hooks on the shipped content: which changes reach the player's
// document, and which do not.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "framework/items/CardFragment.h"
#include "framework/items/Currency.h"
#include "framework/items/Hero.h"
#include "framework/items/MapSkin.h"
#include "framework/items/UserCurrency.h"
#include "framework/items/UserInventory.h"
#include "matches/CurrencyCallback.h"
#include "matches/FireStore.h"
#include "matches/InventoryCallback.h"
#include "platform/Application.h"
#include "platform/engine/GameObject.h"
#include "tests/platform/TempFolder.h"

namespace gatehold {
namespace {

// Turns the whole update log into one string per update, in sending order. Two paths in one update
// read as "A+B", while two updates give two entries, so a comparison tells one combined write from
// two separate ones. An update without paths would still give an empty entry, which keeps the
// indexes equal to those of the log.
std::vector<std::string> Sent() {
    std::vector<std::string> sent;
    for (const FireStore::SentUpdate& update : FireStore::SentUpdates()) {
        std::string line;
        for (const std::string& path : update.paths) line += (line.empty() ? "" : "+") + path;
        sent.push_back(line);
    }
    return sent;
}

// A card fragment whose hero is held (owned) or not.
CardFragment* FragmentOf(bool owned) {
    // Scans for a fragment whose "Hero" reference leads to a hero in the inventory and skips the
    // others. It returns null when none does, and the cases call through the result directly, so
    // they count on the shipped content having one.
    UserInventory* inventory = UserInventory::Ins();
    for (CardFragment* fragment : inventory->FindAll<CardFragment>()) {
        const ReferenceDetail* reference = fragment->Reference("Hero");
        Hero* hero = reference ? inventory->Find<Hero>(reference->referenceId) : nullptr;
        if (!hero) continue;
        // Ownership is written at each call, so no case depends on what an earlier one left
        // behind.
        hero->SetAmount(owned ? 1 : 0);
        return fragment;
    }
    return nullptr;
}

class MirrorHooksTest : public ::testing::Test {
protected:
    // The data path is set before the hooks are created, so what the run stores goes to the
    // temporary folder. No test body calls the hooks: being components on this object is all that
    // connects them to the changes.
    void SetUp() override {
        platform::Application::SetPersistentDataPath(folder.Path().string());
        auto* object = platform::GameObject::Create("GameCoreHandlers");
        object->AddComponent<CurrencyCallback>();
        object->AddComponent<InventoryCallback>();
    }
    test::TempFolder folder;
};

TEST_F(MirrorHooksTest, EachChangeIsMirroredOrNotAsItsKindSays) {
    // One change and the updates it alone should cause; document says whether the player has a
    // document when it happens.
    struct Case {
        const char* name;
        bool document;
        std::function<void()> change;
        std::vector<std::string> sent;
    };
    const auto currency = [](const char* name) { return UserCurrency::Ins()->Get(name); };
    // The apply type matters for cards and keys, which are sent for Single and held back for
    // Bundle. Currencies go out for both. A map skin sends nothing even as Single.
    const Case cases[] = {
        {"coin spent", true, [&] { currency("Coin")->AddValue(-30.7, true, UnitApplyType::Single); }, {"Coin"}},
        {"coin won alone", true, [&] { currency("Coin")->AddValue(50, true, UnitApplyType::Single); }, {"Coin"}},
        {"coin won in a bundle", true, [&] { currency("Coin")->AddValue(50, true, UnitApplyType::Bundle); }, {"Coin"}},
        {"card boxes won in a bundle", true, [&] { currency("CardBox")->AddValue(2, true, UnitApplyType::Bundle); }, {"CardBox"}},
        {"cash spent in a bundle", true, [&] { currency("Cash")->AddValue(-1, true, UnitApplyType::Bundle); }, {"Cash"}},
        {"a card of an owned hero", true, [] { FragmentOf(true)->AddAmount(3, UnitApplyType::Single); }, {"Cards"}},
        {"a card lost of an owned hero", true, [] { FragmentOf(true)->AddAmount(-1, UnitApplyType::Single); }, {"Cards"}},
        {"a card of a hero not owned", true, [] { FragmentOf(false)->AddAmount(3, UnitApplyType::Single); }, {}},
        {"a card in a bundle", true, [] { FragmentOf(true)->AddAmount(3, UnitApplyType::Bundle); }, {}},
        {"a map skin", true,
         [] {
             auto skins = UserInventory::Ins()->FindAll<MapSkin>();
             // A failed assertion here leaves only the lambda, which is enough to keep front()
             // from being called on an empty list.
             ASSERT_FALSE(skins.empty());
             skins.front()->AddAmount(1, UnitApplyType::Single);
         },
         {}},
        {"a key", true, [] { UserInventory::Ins()->AddKey(1, 2, UnitApplyType::Single); }, {"Keys"}},
        {"a key in a bundle", true, [] { UserInventory::Ins()->AddKey(1, 2, UnitApplyType::Bundle); }, {}},
        {"coin without a document", false, [&] { currency("Coin")->AddValue(50, true, UnitApplyType::Single); }, {}},
        {"a key without a document", false, [] { UserInventory::Ins()->AddKey(1, 2, UnitApplyType::Single); }, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The flag is cleared for each case, so a document saved for the previous one does not
        // carry over; SaveUserData then provides a new one where the case wants it.
        FireStore::SetHasDocument(false);
        if (c.document) FireStore::SaveUserData(RemoteUserData("p1"));
        // The log keeps growing over the cases. Its length is taken after SaveUserData and just
        // before the change, and that many entries are cut from the front, so only the change's
        // own updates are compared.
        const size_t before = FireStore::SentUpdates().size();
        c.change();
        std::vector<std::string> sent = Sent();
        sent.erase(sent.begin(), sent.begin() + static_cast<long>(before));
        EXPECT_EQ(sent, c.sent);
    }
    // What was written is the value now held.
    FireStore::SaveUserData(RemoteUserData("p1"));
    CardFragment* fragment = FragmentOf(true);
    fragment->AddAmount(2, UnitApplyType::Single);
    ASSERT_FALSE(FireStore::LoadedUserData()->Cards.empty());
    EXPECT_EQ(FireStore::LoadedUserData()->Cards.back().Id, fragment->DetailId());
    // The held total is compared instead of the 2 just added, because the table's cases have
    // already changed fragment amounts.
    EXPECT_EQ(FireStore::LoadedUserData()->Cards.back().Amount, fragment->Amount());
    // The table's cases did move the coins, but this document was saved after them, and a card
    // change writes no balance into it.
    EXPECT_EQ(FireStore::LoadedUserData()->Coin, 0) << "nothing moved the coins since";
    currency("Coin")->AddValue(5, true, UnitApplyType::Bundle);
    // The whole balance is written, not the 5 that were added.
    EXPECT_EQ(FireStore::LoadedUserData()->Coin, currency("Coin")->Value());
}

}  // namespace
}  // namespace gatehold
