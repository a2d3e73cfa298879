#include "progression/UIRankMedal.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "progression/RankConfig.h"
#include "tests/presentation/WidgetFixture.h"

namespace gatehold {
namespace {

using platform::GameObject;

// The tier and level are the digits on either side of the dash of the first digit-dash-digit,
// one digit each: a longer number gives only its digit next to the dash.
TEST(UIRankMedalParse, ReadsOneDigitEachSideOfTheFirstDigitDashDigit) {
    struct Case {
        const char* name;
        int tier, level;
    };
    const std::vector<Case> cases = {
        {"Pebble 1-1", 1, 1},
        {"3-2", 3, 2},
        {"Iron 3-2 extra 4-1", 3, 2},
        {"10-12", 0, 1},
        {"Crown 14-1", 4, 1},
        {"Silver -2-1", 2, 1},
        {"x9-9", 9, 9},
        {"Unranked", 0, 0},
        {"", 0, 0},
        {"3-", 0, 0},
        {"-3", 0, 0},
        {"3 - 2", 0, 0},
        {"3--2", 0, 0},
        {"\xd9\xa3-\xd9\xa2", 0, 0},  // Arabic-Indic digits are not ASCII digits
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const UIRankMedal::Parsed parsed = UIRankMedal::Parse(c.name);
        EXPECT_EQ(parsed.tier, c.tier);
        EXPECT_EQ(parsed.level, c.level);
        EXPECT_EQ(UIRankMedal::LevelOf(c.name), c.level);
    }
}

class UIRankMedalTest : public test::WidgetFixture {
protected:
    void SetUp() override {
        WidgetFixture::SetUp();
        GameObject* object = GameObject::Create("Medal");
        icon_ = object->AddComponent<platform::Image>();
        pips_ = {GameObject::Create("Level1", object), GameObject::Create("Level2", object)};
        medal_ = object->AddComponent<UIRankMedal>([&](UIRankMedal& m) {
            m.icon = icon_;
            for (GameObject* pip : pips_) m.levels.emplace_back(pip);
        });
    }
    static RankConfig Row(const std::string& name, const std::string& icon) {
        RankConfig row;
        row.name = name;
        row.icon.path = icon;
        return row;
    }
    // Which pips are lit, as "01".
    std::string Lit() const {
        std::string lit;
        for (GameObject* pip : pips_) lit += pip->ActiveSelf() ? '1' : '0';
        return lit;
    }

    platform::Image* icon_ = nullptr;
    std::vector<GameObject*> pips_;
    UIRankMedal* medal_ = nullptr;
};

// Each row lights the pip of its level and no other, whatever the row before it lit; a level
// with no pip of its own (0, or beyond the medal's pips) lights none.
TEST_F(UIRankMedalTest, LightsThePipOfTheLevelItsNameHolds) {
    struct Case {
        const char* name;
        const char* lit;
    };
    const std::vector<Case> cases = {
        {"3-2", "01"}, {"1-1", "10"}, {"Pebble 1-2", "01"}, {"10-12", "10"},
        {"Unranked", "00"}, {"2-1", "10"}, {"1-3", "00"}, {"1-2", "01"}, {"1-0", "00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const RankConfig row = Row(c.name, std::string("Icons/Ranks/") + c.name);
        medal_->SetRank(&row);
        EXPECT_EQ(Lit(), c.lit);
        EXPECT_TRUE(icon_->Enabled());
        EXPECT_EQ(icon_->sprite, std::string("Icons/Ranks/") + c.name);
    }
}

// No row shows no medal: nothing of the rank shown before stays, and the next row brings the
// icon back.
TEST_F(UIRankMedalTest, NoRowShowsNoMedalUntilARowComes) {
    const RankConfig row = Row("Iron 3-2", "Icons/Ranks/Iron3_2");
    medal_->SetRank(&row);
    ASSERT_EQ(Lit(), "01");
    medal_->SetRank(nullptr);
    EXPECT_EQ(Lit(), "00");
    EXPECT_FALSE(icon_->Enabled());
    EXPECT_TRUE(medal_->gameObject().ActiveSelf()) << "the medal itself stays where the layout put it";
    medal_->SetRank(&row);
    EXPECT_EQ(Lit(), "01");
    EXPECT_TRUE(icon_->Enabled());

    // A medal that lost its parts still takes every row.
    medal_->icon = nullptr;
    medal_->levels.clear();
    medal_->SetRank(&row);
    medal_->SetRank(nullptr);
    std::vector<std::string> missing;
    medal_->MissingParts(missing);
    EXPECT_EQ(missing, (std::vector<std::string>{"icon", "levels"}));
}

}  // namespace
}  // namespace gatehold
