#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/data/UserData.h"
#include "platform/engine/Engine.h"
#include "progression/ranks/UIMyInfo.h"
#include "progression/ranks/UITrophy.h"
#include "tests/progression/ranks/RankFixture.h"

namespace gatehold {
namespace {

class PlayerInfoTest : public test::RankFixture {
protected:
    void SetUp() override {
        RankFixture::SetUp();
        UserProperty::SetPlayerName("Ada");
        SetTrophy(250);
        card_ = Place("PlayerInfo");
        info_ = card_->GetComponent<UIMyInfo>();
        trophy_ = card_->Find("Trophy")->GetComponent<UITrophy>();
        ASSERT_NE(info_, nullptr);
        ASSERT_NE(trophy_, nullptr);
    }
    std::string Name() const { return info_->nameText->text; }
    std::string Medal() const { return info_->uiRankMedal->icon->sprite; }
    std::string Trophies() const { return trophy_->trophyText->text; }

    platform::GameObject* card_ = nullptr;
    UIMyInfo* info_ = nullptr;
    UITrophy* trophy_ = nullptr;
};

TEST_F(PlayerInfoTest, TheShippedLayoutHasEveryPart) {
    std::vector<std::string> missing;
    info_->MissingParts(missing);
    trophy_->MissingParts(missing);
    info_->uiRankMedal->MissingParts(missing);
    EXPECT_TRUE(missing.empty()) << missing.front();
    EXPECT_EQ(card_->Name(), "PlayerInfo(Clone)");
}

// The card reads the name and the rank of the trophies each time it shows, not in between.
TEST_F(PlayerInfoTest, TheCardShowsTheNameAndTheRankOfTheTrophiesWhenItShows) {
    EXPECT_EQ(Name(), "Ada");
    EXPECT_EQ(Medal(), "Icons/Ranks/Pebble1_2");
    EXPECT_TRUE(info_->uiRankMedal->levels[1]->ActiveSelf());

    UserProperty::SetPlayerName("Bo");
    SetTrophy(450);
    EXPECT_EQ(Name(), "Ada") << "read on showing only";
    card_->SetActive(false);
    card_->SetActive(true);
    EXPECT_EQ(Name(), "Bo");
    EXPECT_EQ(Medal(), "Icons/Ranks/Crown10_12");

    // Below the first threshold: whatever row the table's look-up gives.
    SetTrophy(20);
    card_->SetActive(false);
    card_->SetActive(true);
    EXPECT_EQ(Medal(), GameConfig::Ins()->FindRankByTrophy(20)->icon.path);
    EXPECT_TRUE(info_->uiRankMedal->icon->Enabled());

    // An empty table: no medal, nothing left of the last one.
    WriteRanks("");
    card_->SetActive(false);
    card_->SetActive(true);
    EXPECT_FALSE(info_->uiRankMedal->icon->Enabled());
    EXPECT_FALSE(info_->uiRankMedal->levels[0]->ActiveSelf());
    EXPECT_FALSE(info_->uiRankMedal->levels[1]->ActiveSelf());
}

// The label follows the stat from its creation, shown or hidden, and lets go when destroyed.
TEST_F(PlayerInfoTest, TheTrophyLabelFollowsTheStat) {
    EXPECT_EQ(Trophies(), "250") << "at once";
    SetTrophy(260);
    EXPECT_EQ(Trophies(), "260");
    card_->SetActive(false);
    SetTrophy(-5);
    EXPECT_EQ(Trophies(), "-5") << "also while hidden";
    card_->SetActive(true);
    UserProperty::SetRank(StatValue(3));
    EXPECT_EQ(Trophies(), "-5");

    platform::Engine::DestroyImmediate(card_);
    SetTrophy(270);  // no widget is called any more
    UserData::Ins()->Notify({UserProperty::kTrophy});
}

}  // namespace
}  // namespace gatehold
