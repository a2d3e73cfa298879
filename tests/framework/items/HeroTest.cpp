/*
 * Checks that a hero card combines its own stored class with the numbers of its definition, and
 * that a class change reaches the inventory and its save. The fixture writes two heroes, 101 at
 * class 1 and 102 at class 2. Tests use either a loose card from NewCard or one held by
 * UserInventory, which the dirty flag, notifications and saving need. The inventory and the folder
 * paths are process-wide state, so a test that wants a fresh load saves first, calls Restart and
 * then fetches the inventory again.
 */
#include "framework/items/Hero.h"

#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tests/battle/HeroContent.h"
#include "framework/data/IObserver.h"
#include "framework/data/SaveStore.h"
#include "framework/items/UserInventory.h"
#include "platform/Application.h"
#include "platform/engine/Resources.h"
#include "tests/support/TestEnvironment.h"

namespace gatehold {
namespace {

using test::HeroJson;
using test::HeroNumbers;

class ScopeRecorder : public IObserver {
public:
    // Appends rather than replaces, so a scope notified twice shows up twice and an exact
    // comparison of heard catches it.
    void OnNotify(IObservable*, const Scopes& scopes) override { heard.insert(heard.end(), scopes.begin(), scopes.end()); }
    std::vector<std::string> heard;
};

class HeroTest : public test::HeroContentTest {
protected:
    void SetUp() override {
        HeroContentTest::SetUp();
        HeroNumbers ember;  // attack 10/4/3, heal 60/10/8, at class 1
        HeroNumbers frost;
        frost.heroClass = 2;
        frost.baseAttk = 20;
        WriteHeroes({HeroJson(101, "Ember", ember), HeroJson(102, "Frost", frost)});
    }
    // The next run of the program over the same folders.
    void Restart() {
        // The reset comes first and both paths are set again after it; the inventory must be
        // fetched only once they point at the old folders.
        test::ResetProcess();
        platform::Resources::SetConfigRoot(config_.Path().string());
        platform::Application::SetPersistentDataPath(data_.Path().string());
    }
    // The caller owns the card and no inventory holds it, so this suits tests of values but not of
    // saving or notifying.
    std::unique_ptr<Hero> NewCard(int32_t detailId) {
        auto card = std::make_unique<Hero>();
        card->Init(Find(detailId));
        return card;
    }
};

TEST_F(HeroTest, TheFormulasUseTheCardsOwnClassNotTheDefinitions) {
    struct Case {
        int32_t cardClass, level;
        float attack;
        double heal;
    };
    // Each class above 1 adds 4 attack and 10 heal, each level above 1 adds 3 and 8. Class 3 at
    // level 4 gives 10 + 4 x 2 + 3 x 3 = 27 attack and 60 + 10 x 2 + 8 x 3 = 104 heal.
    const std::vector<Case> cases = {
        {1, 1, 10, 60}, {3, 1, 18, 80}, {3, 4, 27, 104}, {5, 2, 29, 108},
    };
    auto card = NewCard(101);
    for (const Case& c : cases) {
        card->SetClass(c.cardClass);
        EXPECT_EQ(card->Class(), c.cardClass);
        // SetClass must write to the card alone, since the definition is shared by whatever else
        // refers to that hero.
        EXPECT_EQ(card->HeroDetail().Class(), 1) << "the definition keeps its class";
        EXPECT_EQ(card->GetAttackDamage(c.level), c.attack) << "class " << c.cardClass << " level " << c.level;
        EXPECT_EQ(card->GetHeal(c.level), c.heal) << "class " << c.cardClass << " level " << c.level;
        EXPECT_EQ(card->GetAttackSpeed(c.level), card->HeroDetail().GetAttackSpeed(c.cardClass, c.level));
        EXPECT_EQ(card->GetEffect(c.level), card->HeroDetail().GetEffect(c.cardClass, c.level));
        EXPECT_EQ(card->GetEffectR(c.level), card->HeroDetail().GetEffectR(c.cardClass, c.level));
    }
}

TEST_F(HeroTest, ANewCardStartsAtTheDefinitionsClassAndKeepsOnlyThat) {
    auto card = NewCard(102);
    EXPECT_EQ(card->Stats(), (std::map<std::string, StatValue>{{"Class", StatValue(2)}}));
    EXPECT_EQ(card->Class(), 2);
    EXPECT_EQ(card->BaseAttk(), 20) << "the other numbers are the definition's";
    EXPECT_EQ(card->Name(), "Frost");
    EXPECT_EQ(card->Template().path, "Battle/Heroes/Frost");
    EXPECT_EQ(card->Rarity(), Rarity::Rare);
    EXPECT_EQ(card->TargetType(), TargetType::Strongest);
}

TEST_F(HeroTest, ACardSavedWithoutItsOwnClassIsAtItsDefinitionsClass) {
    ASSERT_NE(UserInventory::Ins(), nullptr);
    UserInventory::Ins()->Save();
    // The card as a save from before its kind marked the class savable holds it.
    auto read = SaveStore::Read(data_.Path().string(), "UserInventory");
    ASSERT_EQ(read.status, SaveStore::ReadStatus::Ok);
    // The ordered JSON type keeps the members in file order, so the rewritten save differs from
    // the real one only in the emptied stats.
    nlohmann::ordered_json saved = nlohmann::ordered_json::parse(read.json);
    for (auto& item : saved["datas"])
        if (item["detailId"] == 102) item["stats"] = nlohmann::ordered_json::object();
    ASSERT_TRUE(SaveStore::Write(data_.Path().string(), "UserInventory", saved.dump()));
    Restart();

    Hero* card = UserInventory::Ins()->Find<Hero>(102);
    ASSERT_NE(card, nullptr);
    // Guards the point of the test: the class is absent after loading too, so the 2 below has to
    // come from the definition.
    ASSERT_TRUE(card->Stats().empty());
    EXPECT_EQ(card->Class(), 2);
    EXPECT_EQ(card->GetAttackDamage(1), 24.0f) << "20 + 4 x (2 - 1)";
    card->SetClass(3);
    EXPECT_EQ(card->Class(), 3) << "from then on the card's own";
}

TEST_F(HeroTest, AFloatClassOnTheCardIsACastError) {
    auto card = NewCard(101);
    // The definition's class is an Int, and a Float 2.0 is not converted although it is a whole
    // number. The attack formula reads the class the same way and so throws as well.
    card->SetStat("Class", StatValue(2.0f));
    EXPECT_THROW(card->Class(), InvalidCastError);
    EXPECT_THROW(card->GetAttackDamage(1), InvalidCastError);
}

TEST_F(HeroTest, TheHandleFollowsTheCardsDetail) {
    Hero card;
    EXPECT_EQ(card.HeroDetail().Id, 0);
    EXPECT_EQ(card.HeroDetail().Detail, nullptr);
    card.Init(Find(101));
    EXPECT_EQ(card.HeroDetail().Id, 101) << "an empty handle is made again";
    EXPECT_EQ(card.Name(), "Ember");
    card.Init(Find(102));
    EXPECT_EQ(card.HeroDetail().Id, 102) << "another detail, another handle";
    // Compares addresses: the handle points at the very detail passed to Init, not at a copy.
    EXPECT_EQ(card.HeroDetail().Detail, &Find(102));
}

TEST_F(HeroTest, WritingTheClassMarksTheInventoryAndNotifiesTheCardsId) {
    UserInventory* inventory = UserInventory::Ins();
    ASSERT_NE(inventory, nullptr);
    Hero* card = inventory->Find<Hero>(101);
    ASSERT_NE(card, nullptr);
    // Saving clears the dirty flag, so the flag seen after SetClass can only come from that call.
    inventory->Save();
    ScopeRecorder observer;
    inventory->Subcribe(&observer, {"101"});
    // Discards anything heard while subscribing, so that what follows counts SetClass alone.
    observer.heard.clear();
    ASSERT_FALSE(inventory->dirty);

    card->SetClass(3);
    EXPECT_TRUE(inventory->dirty);
    EXPECT_EQ(observer.heard, std::vector<std::string>({"101"}));
    EXPECT_EQ(card->Class(), 3);
    EXPECT_EQ(card->GetAttackDamage(1), 18.0f);

    // A card saves nothing beyond the item's members, whatever it has cached.
    inventory->Save();
    const auto read = SaveStore::Read(data_.Path().string(), "UserInventory");
    ASSERT_EQ(read.status, SaveStore::ReadStatus::Ok);
    const nlohmann::ordered_json saved = nlohmann::ordered_json::parse(read.json);
    const nlohmann::ordered_json* entry = nullptr;
    for (const auto& item : saved["datas"])
        if (item["detailId"] == 101) entry = &item;
    ASSERT_NE(entry, nullptr);
    std::vector<std::string> members;
    // Iteration follows the file order, so the comparison below fixes the order of the saved
    // members as well as their names.
    for (auto it = entry->begin(); it != entry->end(); ++it) members.push_back(it.key());
    EXPECT_EQ(members, (std::vector<std::string>{"amount", "stats", "id", "detailId", "$type"}));
    EXPECT_EQ((*entry)["$type"], "Hero");
    EXPECT_EQ((*entry)["stats"], nlohmann::ordered_json::parse(R"({"Class":{"m_Type":"Int","m_IntValue":3}})"));
}

}  // namespace
}  // namespace gatehold
