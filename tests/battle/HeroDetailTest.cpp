/*
 * Checks the handle that reads a hero's definition: its plain values, the formulas over class and
 * level, the enumerations and what comes back when something is missing or of the wrong kind.
 * Tests write heroes through the base fixture, then make a HeroDetail by id and compare. A value
 * grows as base + class step x (class - 1) + level step x (level - 1), and the large number cases
 * fix how that sum is rounded or bounded. The last test turns from made-up heroes to the shipped
 * configuration and checks the keys those formulas depend on.
 */
#include "battle/HeroDetail.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "tests/battle/HeroContent.h"
#include "framework/items/ItemAsset.h"
#include "framework/values/StatValue.h"
#include "platform/engine/Resources.h"

namespace gatehold {
namespace {

using test::HeroJson;
using test::HeroNumbers;

constexpr int32_t kMaxInt = std::numeric_limits<int32_t>::max();
constexpr int32_t kMinInt = std::numeric_limits<int32_t>::min();

// Adds nothing to the base set-up, so no hero exists until a test calls WriteHeroes.
class HeroDetailTest : public test::HeroContentTest {};

TEST_F(HeroDetailTest, ValuesFollowTheClassAndLevelSteps) {
    struct Case {
        int32_t heroClass, level;
        float attack, speed, effect, effectR;
        int64_t heal;
    };
    // Base, class step, level step: attack 10/4/3, speed 1/0.25/0.125, effect 0.5/0.25/0.0625,
    // second effect 2/0.5/0.25, heal 60/10/8.
    const std::vector<Case> cases = {
        {1, 1, 10, 1.0f, 0.5f, 2.0f, 60},             // every base value
        {2, 1, 14, 1.25f, 0.75f, 2.5f, 70},           // one class step only
        {1, 2, 13, 1.125f, 0.5625f, 2.25f, 68},       // one level step only
        {2, 3, 20, 1.5f, 0.875f, 3.0f, 86},           // 10 + 4 + 6
        {5, 10, 53, 3.125f, 2.0625f, 6.25f, 172},
        {0, 1, 6, 0.75f, 0.25f, 1.5f, 50},            // below class 1 the step counts backwards
    };
    WriteHeroes({HeroJson(101, "Ember")});
    const HeroDetail hero(101);
    for (const Case& c : cases) {
        SCOPED_TRACE("class " + std::to_string(c.heroClass) + " level " + std::to_string(c.level));
        EXPECT_EQ(hero.GetAttackDamage(c.heroClass, c.level), c.attack);
        EXPECT_EQ(hero.GetAttackSpeed(c.heroClass, c.level), c.speed);
        EXPECT_EQ(hero.GetEffect(c.heroClass, c.level), c.effect);
        EXPECT_EQ(hero.GetEffectR(c.heroClass, c.level), c.effectR);
        EXPECT_EQ(hero.GetHeal(c.heroClass, c.level), c.heal);
    }
}

TEST_F(HeroDetailTest, AttackDamageIsSummedInIntegersAndRoundedToFloatOnlyAtTheEnd) {
    struct Case {
        int32_t base, classStep, levelStep, heroClass, level;
        float expected;
    };
    const std::vector<Case> cases = {
        {7, 3, 2, 2, 4, 16.0f},
        // Above 2^24 a float holds only even numbers: a float sum would lose the steps one by
        // one; the exact integer sum is rounded once, half to even.
        {16777216, 0, 1, 1, 2, 16777216.0f},  // 16777217 lies halfway: to the even 16777216
        {16777216, 0, 1, 1, 4, 16777220.0f},  // 16777219 lies halfway: to the even 16777220
        {16777217, 1, 0, 2, 1, 16777218.0f},  // a float sum would give 16777216 + 1 -> 16777216
        {2000000000, 1000000000, 0, 2, 1, 3000000000.0f},  // beyond 32 bits, not wrapped round
    };
    for (const Case& c : cases) {
        HeroNumbers n;
        n.baseAttk = c.base;
        n.classAttk = c.classStep;
        n.upAttk = c.levelStep;
        // Each case replaces the hero under the same id, and the handle is made anew after the
        // reload instead of being kept from the case before.
        WriteHeroes({HeroJson(101, "Ember", n)});
        EXPECT_EQ(HeroDetail(101).GetAttackDamage(c.heroClass, c.level), c.expected)
            << c.base << " + " << c.classStep << " x (" << c.heroClass << " - 1) + " << c.levelStep << " x (" << c.level
            << " - 1)";
    }
}

TEST_F(HeroDetailTest, HealIsTheExactSixtyFourBitSum) {
    struct Case {
        int32_t heal, classStep, levelStep, heroClass, level;
        int64_t expected;
    };
    // The fourth case comes close to the 64 bit limit and must still be exact. In the fifth, each
    // product is about 2^62 + 2^31 and fits, but the two together pass 2^63, so the addition has
    // to be guarded as well as the products. Taking 1 from kMinInt already needs more than 32
    // bits.
    const std::vector<Case> cases = {
        {2000000000, 1000000000, 1000000000, 3, 3, 6000000000},  // each product fits 32 bits, the sum does not
        {kMaxInt, 1500000000, 0, 3, 1, 5147483647},              // a product beyond 32 bits
        {-kMaxInt, -kMaxInt, 0, 2, 1, -4294967294},
        {kMaxInt, kMaxInt, kMaxInt, kMaxInt, kMaxInt, 9223372026117357571},
        // Beyond what 64 bits hold, the sum stops at their bounds.
        {kMaxInt, kMinInt, kMinInt, kMinInt, kMinInt, std::numeric_limits<int64_t>::max()},
        {-kMaxInt, kMaxInt, kMaxInt, kMinInt, kMinInt, std::numeric_limits<int64_t>::min()},
    };
    for (const Case& c : cases) {
        HeroNumbers n;
        n.heal = c.heal;
        n.classHeal = c.classStep;
        n.upHeal = c.levelStep;
        WriteHeroes({HeroJson(101, "Ember", n)});
        EXPECT_EQ(HeroDetail(101).GetHeal(c.heroClass, c.level), c.expected)
            << c.heal << " + " << c.classStep << " x (" << c.heroClass << " - 1) + " << c.levelStep << " x (" << c.level
            << " - 1)";
    }
}

TEST_F(HeroDetailTest, TheFractionalLevelStepScalesTheLevelStepAlone) {
    struct Case {
        int32_t heroClass;
        float scale, expected;
    };
    // The scale stands where level - 1 stands in the ordinary formula and may be fractional or
    // negative. Class 2 at 0.5 gives 10 + 4 + 1.5 = 15.5, and class 1 at -1 gives 10 - 3 = 7.
    const std::vector<Case> cases = {
        {1, 0.0f, 10.0f}, {2, 0.5f, 15.5f}, {3, 2.0f, 24.0f}, {1, -1.0f, 7.0f},
    };
    WriteHeroes({HeroJson(101, "Ember")});  // attack 10/4/3
    for (const Case& c : cases)
        EXPECT_EQ(HeroDetail(101).GetAttackDamageTest(c.heroClass, c.scale), c.expected)
            << "class " << c.heroClass << " scale " << c.scale;
}

TEST_F(HeroDetailTest, ReadsEveryValueOfTheDefinition) {
    WriteHeroes({HeroJson(101, "Ember"), HeroJson(102, "Frost")});
    // The second hero is read, so a lookup that settles for the first entry would return Ember's
    // texts.
    const HeroDetail hero(102);
    EXPECT_EQ(hero.Id, 102);
    ASSERT_EQ(hero.Detail, ItemAsset::Ins()->Find(102));
    EXPECT_EQ(hero.Name(), "Frost");
    EXPECT_EQ(hero.Icon().path, "Icons/Frost");
    EXPECT_EQ(hero.UITemplate().path, "UI/Cards/HeroCard");
    EXPECT_EQ(hero.Template().path, "Battle/Heroes/Frost");
    EXPECT_EQ(hero.FxName(), "Frost fx");
    EXPECT_EQ(hero.FxUnit(), "%");
    EXPECT_EQ(hero.FxRName(), "Frost fxr");
    EXPECT_EQ(hero.Description(), "Frost text");
    EXPECT_EQ(hero.TargetType(), TargetType::Strongest);
    EXPECT_EQ(hero.Rarity(), Rarity::Rare);
    EXPECT_EQ(hero.GetRarityTerm(), "TXT_HERO_RARE");

    // These are the defaults HeroJson filled the definition with, so changing a default needs no
    // change here.
    const HeroNumbers n;
    // The getters and the expected numbers are compared place by place, so both lists have to keep
    // the same order.
    EXPECT_EQ(std::vector<int32_t>({hero.BaseAttk(), hero.ClassAttk(), hero.UpAttk(), hero.Class(), hero.Heal(),
                                    hero.ClassHeal(), hero.UpHeal(), hero.WaveHeal()}),
              std::vector<int32_t>({n.baseAttk, n.classAttk, n.upAttk, n.heroClass, n.heal, n.classHeal, n.upHeal,
                                    n.waveHeal}));
    EXPECT_EQ(std::vector<float>({hero.BaseASPD(), hero.ClassASPD(), hero.UpASPD(), hero.BaseFx(), hero.ClassFx(),
                                  hero.UpFx(), hero.BaseFxR(), hero.ClassFxR(), hero.UpFxR(), hero.CritChance(),
                                  hero.Speed(), hero.SpeedAdd()}),
              std::vector<float>({n.baseASPD, n.classASPD, n.upASPD, n.baseFx, n.classFx, n.upFx, n.baseFxR, n.classFxR,
                                  n.upFxR, n.critChance, n.speed, n.speedAdd}));
}

TEST_F(HeroDetailTest, AHandleMadeFromTheDetailIsTheHandleMadeFromItsId) {
    WriteHeroes({HeroJson(101, "Ember"), HeroJson(102, "Frost")});
    const ItemDetail& detail = Find(102);
    const HeroDetail fromDetail(detail);
    EXPECT_EQ(fromDetail.Id, 102) << "the detail's own id, not its kind's (1)";
    // The handle points at the very detail it was given, and a lookup by id must arrive at that
    // same object.
    EXPECT_EQ(fromDetail.Detail, &detail);
    EXPECT_EQ(fromDetail.Id, HeroDetail(102).Id);
    EXPECT_EQ(fromDetail.Detail, HeroDetail(102).Detail);
}

TEST_F(HeroDetailTest, EnumerationValuesAreReadByTheirEnumerationsName) {
    struct Case {
        nlohmann::json enums;
        TargetType target;
        Rarity rarity;
    };
    // Values are given in either order and alone, so reading by position would mix up rarity and
    // targeting. Member names have to match exactly: "legend" in lower case is no member and falls
    // back like an absent value.
    const std::vector<Case> cases = {
        {nlohmann::json::array(), TargetType::Front, Rarity::Common},  // none: member 0
        {{test::RarityValue("Legend"), test::TargetValue("Trap")}, TargetType::Trap, Rarity::Legend},
        {{test::TargetValue("None"), test::RarityValue("Unique")}, TargetType::None, Rarity::Unique},
        {{test::TargetValue("Random")}, TargetType::Random, Rarity::Common},
        {{test::RarityValue("legend"), test::TargetValue("Nearest")}, TargetType::Front, Rarity::Common},  // no member
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        WriteHeroes({HeroJson(101, "Ember", {}, cases[i].enums)});
        // The enumeration list itself goes into the trace, as the cases have no names.
        SCOPED_TRACE(cases[i].enums.dump());
        EXPECT_EQ(HeroDetail(101).TargetType(), cases[i].target);
        EXPECT_EQ(HeroDetail(101).Rarity(), cases[i].rarity);
    }
}

TEST_F(HeroDetailTest, RarityTermsNameTheFourRaritiesAndNothingElse) {
    // The overload takes a bare rarity, so no hero is needed. Numbers on both sides of the range
    // give an empty term and do not fall back to the common one.
    const std::vector<std::pair<int32_t, std::string>> cases = {
        {0, "TXT_HERO_COMMON"}, {1, "TXT_HERO_RARE"}, {2, "TXT_HERO_UNIQUE"}, {3, "TXT_HERO_LEGEND"}, {4, ""}, {-1, ""},
    };
    for (const auto& [value, term] : cases) EXPECT_EQ(HeroDetail::GetRarityTerm(static_cast<Rarity>(value)), term) << value;
}

TEST_F(HeroDetailTest, MissingValuesReadAsZeroOrEmpty) {
    // Drops two stats and two attributes, one stat of each numeric kind, and gives no enumeration
    // values.
    WriteHeroes({HeroJson(101, "Ember", {}, nlohmann::json::array(), {"Base Attk", "Up ASPD", "Fx Name", "Model"})});
    const HeroDetail hero(101);
    EXPECT_EQ(hero.BaseAttk(), 0);
    EXPECT_EQ(hero.UpASPD(), 0.0f);
    EXPECT_EQ(hero.FxName(), "");
    EXPECT_FALSE(hero.Template());
    EXPECT_EQ(hero.GetAttackDamage(2, 3), 10.0f) << "0 + 4 + 6: the values it has still count";
    // The missing level step counts as 0, so four levels add nothing to the base of 1.
    EXPECT_EQ(hero.GetAttackSpeed(1, 5), 1.0f);

    // An id without a definition still makes a usable handle: it keeps the id, and its getters and
    // formulas answer with zero, empty or member 0 without throwing.
    const HeroDetail none(999);
    EXPECT_EQ(none.Id, 999);
    EXPECT_EQ(none.Detail, nullptr);
    EXPECT_EQ(none.Name(), "");
    EXPECT_FALSE(none.Icon());
    EXPECT_FALSE(none.Template());
    EXPECT_EQ(none.GetAttackDamage(3, 4), 0.0f);
    EXPECT_EQ(none.GetHeal(3, 4), 0);
    EXPECT_EQ(none.TargetType(), TargetType::Front);
    EXPECT_EQ(none.Rarity(), Rarity::Common);
}

TEST_F(HeroDetailTest, AStatOfTheOtherNumericKindIsACastError) {
    // Both kinds share one integer field, so reading the wrong one could pass unnoticed: 10.0f
    // taken as an integer would be 1092616192. The getter has to look at the kind and throw.
    nlohmann::json hero = HeroJson(101, "Ember");
    // The reference lets each stat be swapped in place under its old name, so the hero still has
    // all its columns.
    for (auto& stat : hero["stats"]) {
        if (stat["name"] == "Base Attk") stat = test::FloatStat("Base Attk", 10.0f);
        if (stat["name"] == "Base ASPD") stat = test::IntStat("Base ASPD", 1);
    }
    WriteHeroes({hero});
    EXPECT_THROW(HeroDetail(101).BaseAttk(), InvalidCastError);
    // The formulas read the base stat through the same check, so the error reaches their callers
    // too, even at class 1 and level 1 where no step counts.
    EXPECT_THROW(HeroDetail(101).GetAttackDamage(1, 1), InvalidCastError);
    EXPECT_THROW(HeroDetail(101).GetAttackSpeed(1, 1), InvalidCastError);
    EXPECT_EQ(HeroDetail(101).GetEffect(1, 1), 0.5f) << "the other stats are read as ever";
}

// The shipped heroes must carry every key, each of its kind, for the formulas to hold.
TEST(ShippedHeroes, EveryHeroCarriesTheWholeVocabularyWithItsKinds) {
    // The root has to be set before the asset is first asked for below; this test does not use the
    // fixture, so nothing else sets it.
    platform::Resources::SetConfigRoot(GATEHOLD_CONFIG_DIR);
    const std::vector<const ItemDetail*> heroes = ItemAsset::Ins()->FindByDefinition("Hero");
    // Without this an empty list would skip the loop and the test would pass having checked
    // nothing.
    ASSERT_FALSE(heroes.empty());
    // Keys are grouped by the kind their getter expects. A new stat key belongs in the list of its
    // kind, or the shipped heroes are not checked for it.
    const std::vector<const char*> ints = {HeroDetail::kBaseAttk, HeroDetail::kClassAttk, HeroDetail::kUpAttk,
                                           HeroDetail::kClass,    HeroDetail::kHeal,      HeroDetail::kClassHeal,
                                           HeroDetail::kUpHeal,   HeroDetail::kWaveHeal};
    const std::vector<const char*> floats = {HeroDetail::kBaseASPD, HeroDetail::kClassASPD, HeroDetail::kUpASPD,
                                             HeroDetail::kBaseFx,   HeroDetail::kClassFx,   HeroDetail::kUpFx,
                                             HeroDetail::kBaseFxR,  HeroDetail::kClassFxR,  HeroDetail::kUpFxR,
                                             HeroDetail::kCritChance, HeroDetail::kSpeed,   HeroDetail::kSpeedAdd};
    const std::vector<const char*> texts = {HeroDetail::kFxName, HeroDetail::kFxUnit, HeroDetail::kFxRName,
                                            HeroDetail::kDescription};
    for (const ItemDetail* detail : heroes) {
        SCOPED_TRACE(detail->name);
        for (const char* key : ints) {
            const StatDetail* stat = detail->Stat(key);
            // The pointer is used on the next line, so this must stop the test. It leaves the
            // whole test, not just this hero, so later heroes go unchecked until the key is there.
            ASSERT_NE(stat, nullptr) << key;
            EXPECT_EQ(stat->value.type(), StatValueType::Int) << key;
        }
        for (const char* key : floats) {
            const StatDetail* stat = detail->Stat(key);
            ASSERT_NE(stat, nullptr) << key;
            EXPECT_EQ(stat->value.type(), StatValueType::Float) << key;
        }
        for (const char* key : texts) {
            const AttributeDetail* attribute = detail->Attr(key);
            ASSERT_NE(attribute, nullptr) << key;
            EXPECT_EQ(attribute->value.Type(), AttributeType::String) << key;
        }
        const AttributeDetail* model = detail->Attr(HeroDetail::kModel);
        ASSERT_NE(model, nullptr);
        EXPECT_EQ(model->value.Type(), AttributeType::SceneObject);
        // Having the attribute is not enough: the handle must also get a non-empty template out of
        // it.
        EXPECT_TRUE(HeroDetail(*detail).Template());
        // A missing enumeration value would read as Common or Front without any error, so its
        // presence is checked on the detail itself.
        EXPECT_NE(detail->EnumByName("Rarity"), nullptr);
        EXPECT_NE(detail->EnumByName("TargetType"), nullptr);
        // Below class 1 the class step counts backwards: an attack of 10 with a step of 4 would be
        // 6 at class 0.
        EXPECT_GE(HeroDetail(*detail).Class(), 1);
    }
}

}  // namespace
}  // namespace gatehold
