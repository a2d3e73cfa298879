// The battle's HUD canvas: the mobs' health bars that follow them, and the rising damage numbers.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "battle/hub/GameBroker.h"
#include "battle/hud/DamageTextHandler.h"
#include "battle/hud/HUDController.h"
#include "battle/hud/HUDHeal.h"
#include "battle/mobs/HeroMobData.h"
#include "battle/mobs/MobController.h"
#include "framework/util/PoolSystem.h"
#include "tests/battle/views/MatchViewFixture.h"

namespace gatehold::test {
namespace {

class HudTest : public MatchViewFixture {
protected:
    void SetUp() override {
        MatchViewFixture::SetUp();
        hudRoot = platform::GameObject::Create("BattleHUD");
        platform::RectTransform::Of(*hudRoot);
        hudRoot->AddComponent<platform::Canvas>();
        hud = hudRoot->AddComponent<HUDController>();
        platform::GameObject* numbersObject = platform::GameObject::Create("DamageNumbers", hudRoot);
        platform::RectTransform::Of(*numbersObject).Stretch();
        numbers = numbersObject->AddComponent<DamageTextHandler>([](DamageTextHandler& d) {
            d.textTemplate.path = "UI/HUD/DamageText";
            d.ease = platform::Ease::Linear;
        });
    }
    // A mob with a health bar, set up as a board sets its mobs up.
    MobController* BarredMob(bool local, platform::Vector3 at = {0, 0, 0}) {
        platform::GameObject* object = platform::GameObject::Create("Mob");
        object->SetActive(false);
        object->transform.SetPosition(at);
        platform::GameObject* barObject = platform::GameObject::Create("HUD", object);
        barObject->transform.SetLocalPosition({0, 2, 0});
        auto* bar = barObject->AddComponent<HUDHeal>([](HUDHeal& h) { h.templateRef.path = "UI/HUD/HealthBar"; });
        auto* mob = object->AddComponent<MobController>([bar](MobController& m) { m.hudHeal = bar; });
        object->SetActive(true);
        HeroMobData data;
        data.heroData = HeroData(kEmber, 1);
        data.wave = 1;
        data.isMc = local;
        EXPECT_TRUE(mob->SetData(data));
        return mob;
    }
    static const UIHPBar* BarOf(const MobController& mob) { return mob.hudHeal->Bar(); }
    // The bar stands where the camera and the HUD's rectangle map its mob's point now.
    void ExpectPlaced(const MobController& mob) const {
        const platform::Vector3 screen = platform::Camera::Main()->WorldToScreenPoint(mob.hudHeal->transform().Position());
        platform::Vector2 local;
        ASSERT_TRUE(hud->ConvertUIPosition({screen.x, screen.y}, local));
        EXPECT_EQ(platform::RectTransform::Of(*mob.hudHeal->Element()).AnchoredPosition(), local);
    }
    static void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) platform::Engine::Step(1.0 / 60.0);
    }

    platform::GameObject* hudRoot = nullptr;
    HUDController* hud = nullptr;
    DamageTextHandler* numbers = nullptr;
};

TEST(HUDHealShare, AMobWithNoHealthToHaveShowsAnEmptyBarNeverNaN) {
    struct Case {
        int64_t health, maximum;
        float share;
    };
    for (const Case& c : {Case{50, 100, 0.5f}, Case{0, 0, 0}, Case{10, 0, 0}, Case{5, -3, 0}, Case{150, 100, 1}, Case{-5, 100, 0}}) {
        const float share = HUDHeal::Share(c.health, c.maximum);
        EXPECT_FALSE(std::isnan(share));
        EXPECT_FLOAT_EQ(share, c.share) << c.health << "/" << c.maximum;
    }
}

TEST_F(HudTest, ABarIsHiddenUntilTheFirstHitColouredByItsBoardAndFollowsItsMob) {
    MobController* mine = BarredMob(true);
    MobController* theirs = BarredMob(false, {2, 0, 0});
    ASSERT_NE(BarOf(*mine), nullptr);
    EXPECT_EQ(BarOf(*mine)->healBar->sprite, "UI/HUD/BarBlue");
    EXPECT_EQ(BarOf(*theirs)->healBar->sprite, "UI/HUD/BarRed");
    EXPECT_FALSE(mine->hudHeal->Shown());
    EXPECT_FALSE(BarOf(*mine)->healBar->Enabled());
    mine->SetDamageImpact(nullptr, static_cast<int32_t>(mine->MaxHeal / 4), false, true);
    EXPECT_TRUE(mine->hudHeal->Shown());
    EXPECT_NEAR(BarOf(*mine)->healBar->FillAmount(), 0.75f, 0.01f);
    Step();
    const platform::Vector2 before = platform::RectTransform::Of(*mine->hudHeal->Element()).ScreenCenter();
    mine->transform().SetPosition({1, 0, 0});
    Step();
    const platform::Vector2 after = platform::RectTransform::Of(*mine->hudHeal->Element()).ScreenCenter();
    EXPECT_NEAR(after.x - before.x, 96, 0.5f) << "one world unit to the right is 96 pixels";
    EXPECT_NEAR(after.y, before.y, 0.5f);
}

// A bar is put again only when something that places it changed: after each change it stands
// where the camera and the HUD's rectangle map its mob's point now.
TEST_F(HudTest, ABarIsPutAgainWheneverWhatPlacesItChanges) {
    MobController* mob = BarredMob(true);
    Step();
    platform::RectTransform& bar = platform::RectTransform::Of(*mob->hudHeal->Element());
    auto expectPlaced = [&] {
        const platform::Vector3 screen = platform::Camera::Main()->WorldToScreenPoint(mob->hudHeal->transform().Position());
        platform::Vector2 local;
        ASSERT_TRUE(hud->ConvertUIPosition({screen.x, screen.y}, local));
        EXPECT_EQ(bar.AnchoredPosition(), local);
    };
    platform::Transform& eye = platform::Camera::Main()->transform();
    struct Change {
        const char* what;
        std::function<void()> make;
    };
    const std::vector<Change> changes = {
        {"nothing", [] {}},
        {"the mob moved", [&] { mob->transform().SetPosition({1.5f, 0, 2}); }},
        {"the bar's anchor moved on the mob", [&] { mob->hudHeal->transform().SetLocalPosition({0, 3, 0}); }},
        {"the camera moved", [&] { eye.SetPosition(eye.Position() + platform::Vector3{0.5f, 0, 0}); }},
        {"the camera turned", [&] { eye.SetEulerAngles(eye.EulerAngles() + platform::Vector3{2, 0, 0}); }},
        {"the lens narrowed", [] { platform::Camera::Main()->fieldOfView *= 0.8f; }},
        {"the screen resized", [] { platform::Application::SetScreenSize(720, 1600); }},
        {"the bar moved by someone else", [&] { bar.SetAnchoredPosition({-7, 3}); }},
        {"the bar's anchor moved to another object", [&] {
             platform::GameObject* holder = platform::GameObject::Create("Holder");
             holder->transform.SetPosition({-2, 1, 3});
             mob->hudHeal->gameObject().SetParent(holder, false);
         }},
        {"the anchor's new holder moved", [&] {
             platform::Transform* holder = mob->hudHeal->transform().Parent();
             holder->SetPosition(holder->Position() + platform::Vector3{0, 0, 1.5f});
         }},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.what);
        const platform::Vector2 before = bar.AnchoredPosition();
        change.make();
        Step();
        expectPlaced();
        if (std::string(change.what) == "nothing") {
            EXPECT_EQ(bar.AnchoredPosition(), before);
        }
    }
}

// The view a bar was put under is known only once its mob stands still: whatever the bar did the
// frame before (moved with its mob, or stood still and was left where it was), a change to the
// camera or the screen in the frame it stands still puts it again.
TEST_F(HudTest, ABarWhoseMobHasJustStoppedIsPutAgainWhenTheCameraOrScreenChanges) {
    MobController* mob = BarredMob(true);
    Step();
    platform::Transform& eye = platform::Camera::Main()->transform();
    struct Change {
        const char* what;
        std::function<void()> make;
    };
    const std::vector<Change> changes = {
        {"the camera moved", [&] { eye.SetPosition(eye.Position() + platform::Vector3{0.25f, 0, 0.5f}); }},
        {"the camera turned", [&] { eye.SetEulerAngles(eye.EulerAngles() + platform::Vector3{0, 3, 0}); }},
        {"the lens widened", [] { platform::Camera::Main()->orthographicSize *= 1.25f; }},
        {"the camera's rectangle shrank", [] { platform::Camera::Main()->rect = {0.1f, 0, 0.8f, 1}; }},
        {"the screen resized", [] { platform::Application::SetScreenSize(900, 1600); }},
        {"another camera became the main one", [] {
             platform::Camera::Main()->main = false;
             platform::GameObject* other = platform::GameObject::Create("Other Camera");
             other->transform.SetPosition({3, 15, 1});
             other->transform.SetRotation(platform::Quaternion::Euler(90, 0, 0));
             other->AddComponent<platform::Camera>([](platform::Camera& c) {
                 c.orthographic = true;
                 c.orthographicSize = 7;
                 c.main = true;
             });
         }},
    };
    float x = 0;
    for (const bool movedBefore : {true, false}) {
        for (const Change& change : changes) {
            SCOPED_TRACE(std::string(change.what) + (movedBefore ? ", the mob moved the frame before" : ", the mob stood still before"));
            if (movedBefore) {
                mob->transform().SetPosition({x += 0.5f, 0, 1});
                Step();
            } else {
                Step(2);
            }
            ExpectPlaced(*mob);
            change.make();
            Step();
            ExpectPlaced(*mob);
            // And it stays put while nothing changes.
            const platform::Vector2 settled = platform::RectTransform::Of(*mob->hudHeal->Element()).AnchoredPosition();
            Step(2);
            EXPECT_EQ(platform::RectTransform::Of(*mob->hudHeal->Element()).AnchoredPosition(), settled);
        }
    }
}

// Every bar asks for the live controller every frame, and the answer is kept: after each change
// that may make it another (or none) it is the singleton's own answer.
// The bar keeps its element's rectangle between destructions: one destroyed meanwhile is no more
// moved (and nothing breaks), and a mob handed out again moves the rectangle of its new element,
// not the one it held before.
TEST_F(HudTest, ABarMovesOnlyTheRectangleItHoldsNow) {
    MobController* mob = BarredMob(true);
    Step();
    ExpectPlaced(*mob);
    platform::GameObject* element = mob->hudHeal->Element();
    // Something else is destroyed: the bar goes on as before.
    platform::Engine::Destroy(platform::GameObject::Create("Passer-by"));
    Step();
    mob->transform().SetPosition({1, 0, 1});
    Step();
    ExpectPlaced(*mob);
    // Its own rectangle destroyed: no rectangle is moved any more, nor made.
    platform::Engine::Destroy(element->GetComponent<platform::RectTransform>());
    Step();
    mob->transform().SetPosition({2, 0, 1});
    Step(2);
    EXPECT_EQ(element->GetComponent<platform::RectTransform>(), nullptr);
    // Put back and handed out again, it takes a fresh element and follows with that one.
    mob->Deactive();
    mob->gameObject().SetActive(true);
    HeroMobData data;
    data.heroData = HeroData(kEmber, 1);
    ASSERT_TRUE(mob->SetData(data));
    platform::GameObject* fresh = mob->hudHeal->Element();
    ASSERT_NE(fresh, nullptr);
    ASSERT_NE(fresh->GetComponent<platform::RectTransform>(), nullptr);
    mob->transform().SetPosition({-1, 0, 2});
    Step();
    ExpectPlaced(*mob);
    // And the element it held before, reused by another mob, follows that mob alone.
    MobController* other = BarredMob(false, {3, 0, 0});
    Step();
    ExpectPlaced(*other);
    ExpectPlaced(*mob);
    EXPECT_NE(other->hudHeal->Element(), fresh);
}

TEST_F(HudTest, TheLiveControllerFollowsTheControllersMadeDestroyedAndReset) {
    auto singletons = [] { return HUDController::Exists() ? HUDController::Ins() : nullptr; };
    HUDController* second = nullptr;
    struct Change {
        const char* what;
        std::function<void()> make;
    };
    const std::vector<Change> changes = {
        {"nothing", [] {}},
        {"a second controller made", [&] { second = platform::GameObject::Create("More HUD")->AddComponent<HUDController>(); }},
        {"the second controller destroyed", [&] { platform::Engine::Destroy(&second->gameObject()); }},
        {"the engine reset", [] { platform::Engine::Reset(); }},
        {"a controller made after the reset", [] { platform::GameObject::Create("HUD")->AddComponent<HUDController>(); }},
        {"that controller destroyed", [] { platform::Engine::Destroy(&HUDController::Live()->gameObject()); }},
    };
    ASSERT_EQ(HUDController::Live(), hud);
    for (const Change& change : changes) {
        SCOPED_TRACE(change.what);
        change.make();
        EXPECT_EQ(HUDController::Live(), singletons()) << "at once";
        Step();
        EXPECT_EQ(HUDController::Live(), singletons()) << "after the frame";
        EXPECT_EQ(HUDController::Live(), singletons()) << "asked again";
    }
    EXPECT_EQ(HUDController::Live(), nullptr) << "the last one is gone";
}

TEST_F(HudTest, AShieldFillsAboveTheHealthAndEmptiesWhenItIsGone) {
    MobController* mob = BarredMob(true);
    const int64_t max = mob->MaxHeal;
    mob->SetHealShield(max / 2);
    EXPECT_FLOAT_EQ(BarOf(*mob)->shield->FillAmount(), 1) << "(health + shield) / maximum, held to a full bar";
    mob->SetDamageImpact(nullptr, static_cast<int32_t>(max / 2), false, true);
    EXPECT_FLOAT_EQ(BarOf(*mob)->shield->FillAmount(), 0);
}

TEST_F(HudTest, APooledMobGivesItsBarBackWhenPutBackAndGetsAFreshOneWhenHandedOutAgain) {
    MobController* mob = BarredMob(true);
    mob->SetDamageImpact(nullptr, 1, false, true);
    platform::GameObject* element = mob->hudHeal->Element();
    ASSERT_NE(element, nullptr);
    EXPECT_EQ(hud->Elements().size(), 1u);
    mob->Deactive();
    EXPECT_EQ(mob->hudHeal->Element(), nullptr) << "the mob lets go of the bar";
    EXPECT_EQ(mob->hudHeal->Bar(), nullptr);
    EXPECT_FALSE(element->ActiveSelf()) << "back in its pool";
    EXPECT_TRUE(hud->Elements().empty());
    mob->gameObject().SetActive(true);
    HeroMobData data;
    data.heroData = HeroData(kEmber, 1);
    ASSERT_TRUE(mob->SetData(data));
    ASSERT_NE(mob->hudHeal->Element(), nullptr);
    EXPECT_FALSE(mob->hudHeal->Shown()) << "a fresh life starts hidden";
    EXPECT_FLOAT_EQ(BarOf(*mob)->healBar->FillAmount(), 1);
}

TEST_F(HudTest, DamageNumbersRiseInTheirColoursAndTheirTextsAreReused) {
    MobController* mob = BarredMob(true);
    mob->SetHealShield(5);
    // A critical hit through a shield: the blocked amount and the damage, from the same point.
    mob->SetDamageImpact(nullptr, 20, true, true);
    ASSERT_EQ(numbers->RisingNow().size(), 2u);
    platform::GameObject* blocked = numbers->RisingNow()[0].text.Get();
    platform::GameObject* hit = numbers->RisingNow()[1].text.Get();
    EXPECT_EQ(blocked->GetComponent<platform::Text>()->text, "5");
    EXPECT_EQ(blocked->GetComponent<platform::Text>()->color, numbers->shieldColor);
    EXPECT_EQ(hit->GetComponent<platform::Text>()->text, "15");
    EXPECT_EQ(hit->GetComponent<platform::Text>()->color, numbers->criticalColor);
    EXPECT_EQ(numbers->RisingNow()[0].from, numbers->RisingNow()[1].from);
    const platform::Vector2 start = platform::RectTransform::Of(*hit).AnchoredPosition();
    Step(static_cast<int>(numbers->duration * 30));
    const platform::Vector2 mid = platform::RectTransform::Of(*hit).AnchoredPosition();
    EXPECT_GT(mid.y, start.y) << "rising";
    Step(static_cast<int>(numbers->duration * 60) + 2);
    EXPECT_TRUE(numbers->RisingNow().empty());
    EXPECT_FALSE(hit->ActiveSelf()) << "put back when it has risen";
    // Round after round of hits, the texts come from the same few in the pool.
    std::set<const platform::GameObject*> used{hit, blocked};
    for (int round = 0; round < 10; ++round) {
        mob->SetDamageImpact(nullptr, 3, false, true);
        mob->SetDamageImpact(nullptr, 3, false, true);
        for (const auto& rising : numbers->RisingNow()) used.insert(rising.text.Get());
        EXPECT_EQ(numbers->RisingNow().back().text->GetComponent<platform::Text>()->color, numbers->normalColor);
        Step(static_cast<int>(numbers->duration * 60) + 2);
    }
    EXPECT_LE(used.size(), static_cast<size_t>(PoolSystem::sizePreload)) << "no new text once the pool has enough";
}

// Numbers started frames apart finish from the front while the later ones go on rising; one taken
// back by someone else in the middle drops out alone. Frame by frame, what still rises is every
// number started and not finished, in the order they started, each between its start and its end.
TEST_F(HudTest, NumbersFinishInTurnAndTheRestGoOnRisingInOrder) {
    MobController* mob = BarredMob(true);
    const int life = static_cast<int>(numbers->duration * 60);
    const int apart = life / 4;
    struct Started {
        platform::GameObject* text;
        int frame;
    };
    std::vector<Started> expected;
    int starts = 0;
    bool tookOneBack = false;
    for (int frame = 0; frame < 3 * life; ++frame) {
        if (frame % apart == 0 && frame < 2 * life) {
            mob->SetDamageImpact(nullptr, 1, false, true);
            ASSERT_FALSE(numbers->RisingNow().empty());
            expected.push_back({numbers->RisingNow().back().text.Get(), frame});
            ++starts;
        }
        if (frame == life + apart / 2) {
            // The second newest is put away by another hand.
            ASSERT_GE(expected.size(), 3u);
            expected[expected.size() - 2].text->SetActive(false);
            tookOneBack = true;
        }
        Step();
        std::erase_if(expected, [](const Started& s) { return !s.text->ActiveSelf(); });
        std::vector<platform::GameObject*> rising, wanted;
        for (const Started& s : expected) {
            wanted.push_back(s.text);
            EXPECT_LE(frame - s.frame, life + 1) << "frame " << frame << ": a number rises for its time only";
        }
        for (const DamageTextHandler::Rising& r : numbers->RisingNow()) {
            rising.push_back(r.text.Get());
            const float y = r.rect->AnchoredPosition().y;
            EXPECT_GT(y, r.from.y) << "frame " << frame;
            EXPECT_LT(y, r.to.y) << "frame " << frame;
        }
        ASSERT_EQ(rising, wanted) << "frame " << frame;
    }
    EXPECT_TRUE(numbers->RisingNow().empty());
    EXPECT_TRUE(tookOneBack);
    EXPECT_GE(starts, 8);
    mob->SetDamageImpact(nullptr, 1, false, true);
    ASSERT_EQ(numbers->RisingNow().size(), 1u) << "a fresh start after all have finished";
    EXPECT_TRUE(numbers->RisingNow()[0].text->ActiveSelf());
}

// A rising number keeps its text's rectangle; one taken off the text meanwhile is made afresh and
// the number goes on rising on the new one to its end.
TEST_F(HudTest, ARisingNumberWhoseRectangleIsReplacedGoesOnRisingOnTheNewOne) {
    MobController* mob = BarredMob(true);
    mob->SetDamageImpact(nullptr, 7, false, true);
    ASSERT_EQ(numbers->RisingNow().size(), 1u);
    const DamageTextHandler::Rising rising = numbers->RisingNow()[0];
    platform::GameObject* text = rising.text.Get();
    platform::Engine::Destroy(text->GetComponent<platform::RectTransform>());
    Step(2);
    platform::RectTransform* fresh = text->GetComponent<platform::RectTransform>();
    ASSERT_NE(fresh, nullptr);
    EXPECT_GT(fresh->AnchoredPosition().y, rising.from.y);
    EXPECT_LT(fresh->AnchoredPosition().y, rising.to.y);
    Step(static_cast<int>(numbers->duration * 60) + 2);
    EXPECT_FALSE(text->ActiveSelf());
    EXPECT_EQ(fresh->AnchoredPosition(), rising.to);
}

// After quiet frames with nothing destroyed, a text or a rectangle destroyed under a rising number
// is still noticed at the next frame: the text's number drops out, the rectangle is made afresh,
// and the numbers beside it go on as before.
TEST_F(HudTest, WhatIsDestroyedUnderARisingNumberAfterQuietFramesIsNoticed) {
    struct Case {
        const char* what;
        std::function<void(platform::GameObject& text)> destroy;
        bool textGoes;
    };
    const std::vector<Case> cases = {
        {"the text, at the frame's end", [](platform::GameObject& t) { platform::Engine::Destroy(&t); }, true},
        {"the text, at once", [](platform::GameObject& t) { platform::Engine::DestroyImmediate(&t); }, true},
        {"its rectangle", [](platform::GameObject& t) { platform::Engine::Destroy(t.GetComponent<platform::RectTransform>()); },
         false},
    };
    MobController* mob = BarredMob(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (int i = 0; i < 3; ++i) mob->SetDamageImpact(nullptr, 1, false, true);
        ASSERT_EQ(numbers->RisingNow().size(), 3u);
        std::vector<platform::Ref<platform::GameObject>> texts;
        for (const DamageTextHandler::Rising& r : numbers->RisingNow()) texts.emplace_back(r.text);
        Step(3);
        c.destroy(*texts[1]);
        Step(2);
        std::vector<platform::GameObject*> rising;
        for (const DamageTextHandler::Rising& r : numbers->RisingNow()) rising.push_back(r.text.Get());
        if (c.textGoes) {
            EXPECT_FALSE(texts[1]);
            EXPECT_EQ(rising, (std::vector<platform::GameObject*>{texts[0].Get(), texts[2].Get()}));
        } else {
            ASSERT_EQ(rising, (std::vector<platform::GameObject*>{texts[0].Get(), texts[1].Get(), texts[2].Get()}));
            platform::RectTransform* fresh = texts[1]->GetComponent<platform::RectTransform>();
            ASSERT_NE(fresh, nullptr);
            EXPECT_EQ(numbers->RisingNow()[1].rect.Get(), fresh);
            EXPECT_EQ(fresh->AnchoredPosition(), platform::RectTransform::Of(*texts[0]).AnchoredPosition())
                << "the new rectangle is where its neighbours, started with it, are";
        }
        Step(static_cast<int>(numbers->duration * 60) + 2);
        EXPECT_TRUE(numbers->RisingNow().empty());
        for (auto& text : texts) {
            if (text) {
                EXPECT_FALSE(text->ActiveSelf());
            }
        }
    }
}

TEST_F(HudTest, TheDamageHandlerMadeLastTakesTheHooks) {
    platform::GameObject* second = platform::GameObject::Create("More", hudRoot);
    platform::RectTransform::Of(*second).Stretch();
    auto* last = second->AddComponent<DamageTextHandler>([](DamageTextHandler& d) { d.textTemplate.path = "UI/HUD/DamageText"; });
    MobController* mob = BarredMob(true);
    mob->SetDamageImpact(nullptr, 4, false, true);
    EXPECT_TRUE(numbers->RisingNow().empty());
    EXPECT_EQ(last->RisingNow().size(), 1u);
    // Gone, it leaves the hooks harmless.
    platform::Engine::Destroy(second);
    Step();
    mob->SetDamageImpact(nullptr, 4, false, true);
    EXPECT_TRUE(numbers->RisingNow().empty());
}

}  // namespace
}  // namespace gatehold::test
