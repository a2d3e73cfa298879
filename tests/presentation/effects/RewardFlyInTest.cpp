/*
 * Runs reward fly-ins from request to final balance: a request is queued, a notification wakes the
 * handlers, a config sends out icons, and the arrivals move the counter until the last one ends
 * the run. The currency itself changes before anything flies, so the animation affects only what
 * is shown. Handlers share one queue and play when notified, when enabled, or when the last dialog
 * hides. Tests check the starting state right after the notification, then step frames and check
 * arrivals, texts, sounds and pooled icons.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/GameTypes.h"
#include "framework/util/PoolSystem.h"
#include "framework/items/UserCurrency.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Resources.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Sprites.h"
#include "presentation/effects/AnimDropConfig.h"
#include "presentation/effects/AnimExploseConfig.h"
#include "presentation/effects/AnimRequestManager.h"
#include "presentation/effects/CurrencyAnim.h"
#include "presentation/views/DialogManager.h"
#include "tests/support/Capture.h"
#include "tests/presentation/WidgetFixture.h"

namespace gatehold {
namespace {

using platform::AudioSource;
using platform::Engine;
using platform::GameObject;
using platform::Resources;
using platform::Vector3;
using test::kCash;
using test::kCoin;

// The count is the zero-based place in the run and percent the share that has arrived: with ten
// icons the first gives 0 and 0.1, the last 9 and 1.0.
struct Arrival {
    int32_t count;
    float percent;
    std::string shown;  // the counter's text right after the arrival
};

// Records every arrival it is told of.
class RecordingCurrencyAnim : public CurrencyAnim {
    GATEHOLD_TYPE(RecordingCurrencyAnim)
public:
    std::vector<Arrival> arrivals;
    void OnAnimDone(int32_t count, float percent) override {
        // The base call comes first because it updates the counter's text; reading the text before
        // it would record the value of the arrival before.
        CurrencyAnim::OnAnimDone(count, percent);
        arrivals.push_back({count, percent, uiCurrency->valueText->GetText()});
    }
};

class RecordingHandler : public AnimRequestHandler {
    GATEHOLD_TYPE(RecordingHandler)
public:
    std::vector<Arrival> arrivals;
    void OnAnimDone(int32_t count, float percent) override {
        AnimRequestHandler::OnAnimDone(count, percent);
        // A plain handler has no counter, so the text stays empty.
        arrivals.push_back({count, percent, ""});
    }
};

// A currency counter with its fly-in under a master canvas, and a dialog to cover it.
class RewardFlyInTest : public test::WidgetFixture {
protected:
    void SetUp() override {
        // The fixture's own setup runs before objects are created and types registered on top of
        // it.
        WidgetFixture::SetUp();
        RegisterGameTypes();
        ui = GameObject::Create("UI");
        ui->AddComponent<platform::Canvas>([](platform::Canvas& c) { c.master = true; });
        auto* dialogsRoot = GameObject::Create("Dialogs", ui);
        dialogsRoot->AddComponent<platform::RectTransform>()->Stretch();
        dialogs = dialogsRoot->AddComponent<DialogManager>();
        for (const char* name : {"Gift", "Rename"})
            Resources::RegisterPrefab(std::string("UI/Dialogs/") + name + "Dialog", [name](GameObject& root) {
                root.AddComponent<platform::RectTransform>()->Stretch();
                root.AddComponent<platform::Canvas>();
                root.AddComponent<Dialog>([&](Dialog& d) { d.name = name; });
            });
        Resources::RegisterPrefab("Test/HeroCard", [](GameObject& root) { root.AddComponent<platform::Image>(); });
        ding = platform::AudioClips::Register("Sfx/Ding", 0.1f);
    }

    // The pointers are plain views of objects the engine owns, so they dangle once a test destroys
    // the object behind them.
    struct Bar {
        GameObject* root = nullptr;
        UICurrency* counter = nullptr;
        RecordingCurrencyAnim* anim = nullptr;
        AnimConfig* config = nullptr;
        GameObject* target = nullptr;
        int ends = 0;
    };

    // The sounds share one clip, so only the object's name tells them apart in the audio history.
    // With playOnAwake off, a Play entry there comes from an explicit request.
    AudioSource* Sound(const std::string& name, GameObject* parent) {
        return GameObject::Create(name, parent)->AddComponent<AudioSource>([this](AudioSource& s) {
            s.playOnAwake = false;
            s.SetClip(ding);
        });
    }

    // The counter of `currency` at (0, 0) flying to a target at (300, 400); an explode config
    // unless `drop`. Built inactive when `active` is false.
    template <class Config = AnimExploseConfig>
    Bar MakeBar(int32_t configAmount = 10, int32_t currency = kCoin, bool active = true) {
        Bar bar;
        bar.root = GameObject::Create("CoinBar", ui);
        // Deactivation comes before the children and components are added, so that no handler is
        // enabled, and none plays, until the test activates the root.
        if (!active) bar.root->SetActive(false);
        bar.target = GameObject::Create("Target", bar.root);
        bar.target->transform.SetPosition({300, 400, 0});
        GameObject* fly = GameObject::Create("Fly", bar.root);
        bar.config = fly->AddComponent<Config>([&](Config& c) {
            c.amount = configAmount;
            c.target = bar.target;
        });
        AudioSource* start = Sound("Start", bar.root);
        // Neither of these is assigned to the anim, unlike the start sound, yet the first test
        // expects them to play in turn at the arrivals.
        Sound("Ding1", bar.root);
        Sound("Ding2", bar.root);
        auto* label = Label("Value", bar.root);
        // The counter is added before the anim because the anim's initializer takes a pointer to
        // it.
        bar.counter = bar.root->AddComponent<UICurrency>([&](UICurrency& c) {
            c.currencyId = currency;
            c.valueText = label;
        });
        Bar* out = &bar;
        bar.anim = bar.root->AddComponent<RecordingCurrencyAnim>([&](RecordingCurrencyAnim& a) {
            a.uiCurrency = out->counter;
            a.startSfx = start;
        });
        return bar;
    }
    // onEnd counts into `ends`; set once the bar stays where it is.
    static void CountEnds(Bar& bar) {
        int* ends = &bar.ends;
        // The callback keeps the address of the count, so the Bar must outlive the run and must
        // not be moved or copied after this call.
        bar.anim->onEnd = [ends] { ++*ends; };
    }

    static Currency& Coin() { return *UserCurrency::Ins()->Get(kCoin); }
    static std::string Shown(const Bar& bar) { return bar.counter->valueText->GetText(); }
    // The flying objects under a config that are active now.
    static std::vector<GameObject*> Flying(const AnimConfig& config) {
        std::vector<GameObject*> out;
        for (GameObject* child : config.gameObject().Children())
            if (child->ActiveSelf()) out.push_back(child);
        return out;
    }
    // Grants coins as a reward does: applied first, then queued and notified.
    static void GrantCoins(int32_t coins, int32_t requestAmount) {
        Coin().AddValue(coins, true, UnitApplyType::Single);
        // The request is built when the balance is already new, yet the counter must start from
        // the old one. Queueing comes before notifying because handlers take their requests during
        // the Notify call.
        AnimRequestManager::AddRequest(CurrencyAnimRequest(Coin(), requestAmount));
        AnimRequestManager::Notify(RewardType::Currency);
    }
    // The objects of the sounds played since the history was cleared, in order.
    static std::vector<std::string> Played() {
        std::vector<std::string> out;
        for (const auto& r : AudioSource::History())
            if (r.request == platform::AudioRequest::Play) out.push_back(r.object);
        return out;
    }
    // Long enough for every burst and flight of both styles.
    static void RunOut() { Engine::StepFrames(150, 1.0 / 60.0); }

    GameObject* ui = nullptr;
    DialogManager* dialogs = nullptr;
    platform::AudioClipPtr ding;
};

TEST_F(RewardFlyInTest, ARequestOf25OnAConfigOf10FliesTenIconsAndEndsOnTheNewBalance) {
    Bar bar = MakeBar();
    CountEnds(bar);
    // Saving before the grant means that the dirty check at the end concerns changes made after
    // this point.
    UserCurrency::Ins()->Save();
    AudioSource::ClearHistory();

    GrantCoins(25, 25);
    EXPECT_EQ(Shown(bar), "100") << "the counter starts from the balance before the reward";
    EXPECT_EQ(Flying(*bar.config).size(), 10u) << "no more icons than the config's amount";
    EXPECT_TRUE(AnimRequestManager::FindByCurrency(kCoin).empty()) << "played requests leave the queue";
    // The icons are collected while they fly, since Flying no longer returns them once they have
    // arrived and been deactivated.
    std::vector<GameObject*> icons = Flying(*bar.config);

    RunOut();
    ASSERT_EQ(bar.anim->arrivals.size(), 10u);
    for (size_t i = 0; i < 10; ++i) {
        EXPECT_EQ(bar.anim->arrivals[i].count, static_cast<int32_t>(i));
        EXPECT_FLOAT_EQ(bar.anim->arrivals[i].percent, static_cast<float>(i + 1) / 10.0f);
    }
    // The shown value is the old balance plus percent of the gain: 100 + 25 * 0.2 = 105 at the
    // second arrival, and 100 + 25 * 0.5 = 112.5 at the fifth.
    EXPECT_EQ(bar.anim->arrivals[1].shown, "105");
    EXPECT_EQ(bar.anim->arrivals[4].shown, "113") << "halfway: 112.5 shown rounded";
    EXPECT_EQ(bar.anim->arrivals[9].shown, "125") << "the tenth arrival shows the new balance";
    EXPECT_EQ(Shown(bar), "125");
    EXPECT_EQ(bar.ends, 1);
    EXPECT_TRUE(UserCurrency::Ins()->dirty);
    EXPECT_TRUE(Flying(*bar.config).empty()) << "arrived icons are deactivated, back to their pool";
    // A deactivated icon keeps its last position, which must be exactly the target at (300, 400).
    for (GameObject* icon : icons) {
        EXPECT_FLOAT_EQ(icon->transform.Position().x, 300);
        EXPECT_FLOAT_EQ(icon->transform.Position().y, 400);
    }
    // The start sound, then the arrival sounds taking turns.
    std::vector<std::string> expected{"Start"};
    for (int i = 0; i < 10; ++i) expected.push_back(i % 2 ? "Ding2" : "Ding1");
    EXPECT_EQ(Played(), expected);
}

TEST_F(RewardFlyInTest, ARequestQueuedBehindADialogPlaysWhenTheLastDialogHides) {
    Bar bar = MakeBar();
    Dialog* gift = dialogs->Show("Gift");
    Dialog* rename = dialogs->Show("Rename");
    // Both dialogs must exist, or the request below would not be held back by two of them and the
    // Hide calls would use null.
    ASSERT_TRUE(gift && rename);

    GrantCoins(25, 25);
    EXPECT_EQ(AnimRequestManager::FindByCurrency(kCoin).size(), 1u) << "kept while dialogs cover the screen";
    EXPECT_TRUE(Flying(*bar.config).empty());
    // Time alone must not release the request; it waits for the dialogs however many frames pass.
    RunOut();
    EXPECT_TRUE(bar.anim->arrivals.empty());

    rename->Hide(true);
    EXPECT_EQ(AnimRequestManager::FindByCurrency(kCoin).size(), 1u) << "one dialog still shows";
    // Hiding the last dialog starts the run without another Notify, and the counter still begins
    // at 100 although the balance has been 125 for a while.
    gift->Hide(true);
    EXPECT_TRUE(AnimRequestManager::FindByCurrency(kCoin).empty());
    EXPECT_EQ(Shown(bar), "100");
    EXPECT_EQ(Flying(*bar.config).size(), 10u);
    RunOut();
    ASSERT_EQ(bar.anim->arrivals.size(), 10u);
    EXPECT_EQ(Shown(bar), "125");
}

TEST_F(RewardFlyInTest, APushedFlagDecidesWhetherFlyInsPlayOverADialog) {
    Bar bar = MakeBar();
    dialogs->Show("Rename");
    AnimRequestManager::PushAnimFlag(true);
    GrantCoins(25, 5);
    EXPECT_EQ(Flying(*bar.config).size(), 5u) << "allowed over the dialog";
    AnimRequestManager::PushAnimFlag(false);
    // This second request stays queued while the five icons of the first are still in flight, so
    // the flag affects new plays and not the running one.
    GrantCoins(10, 5);
    EXPECT_EQ(AnimRequestManager::FindByCurrency(kCoin).size(), 1u) << "the last pushed flag counts";
    // Both flags are popped, which restores the default rule. That does not play the waiting
    // request, because the dialog still covers the screen.
    AnimRequestManager::PopAnimFlag();
    AnimRequestManager::PopAnimFlag();
    RunOut();
    EXPECT_EQ(bar.anim->arrivals.size(), 5u);
    EXPECT_EQ(AnimRequestManager::FindByCurrency(kCoin).size(), 1u) << "still waiting for the dialog";
}

// With no icon there is no arrival to finish the run, so the handler has to end it itself: onEnd
// fires once, OnAnimDone is not called, and the counter jumps to the balance.
TEST_F(RewardFlyInTest, AFlyInThatWillNeverArriveShowsTheFinalBalanceAtOnce) {
    struct Case {
        const char* what;
        int32_t requestAmount;
        int32_t configAmount;
    };
    const Case cases[] = {
        {"a request of amount 0", 0, 10},
        {"a request of a negative amount", -5, 10},
        {"a config that flies no icon", 25, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Bar bar = MakeBar(c.configAmount);
        CountEnds(bar);
        Coin().AddValue(25, true, UnitApplyType::Single);
        // The balance is read back because it grows from case to case: 125, then 150, then 175.
        const std::string balance = Coin().ValueString();
        AnimRequestManager::AddRequest(CurrencyAnimRequest(Coin(), c.requestAmount));
        AnimRequestManager::Notify(RewardType::Currency);
        EXPECT_EQ(Shown(bar), balance);
        EXPECT_EQ(bar.ends, 1);
        EXPECT_TRUE(Flying(*bar.config).empty());
        RunOut();
        EXPECT_TRUE(bar.anim->arrivals.empty());
        EXPECT_EQ(Shown(bar), balance);
        // The old bar must be gone before the next case, or its handler would hear the next
        // notification as well. The extra frame lets the destruction finish.
        Engine::Destroy(bar.root);
        Engine::StepFrames(1);
    }
}

TEST_F(RewardFlyInTest, AHandlerWithoutAConfigShowsTheFinalBalanceAtOnce) {
    Bar bar = MakeBar();
    // Only the config's object is destroyed; the handler stays enabled and still hears the
    // notification. The frame after it completes the destruction before the grant.
    Engine::Destroy(&bar.config->gameObject());
    Engine::StepFrames(1);
    test::LogRecorder log;
    GrantCoins(25, 25);
    EXPECT_EQ(Shown(bar), "125");
    EXPECT_TRUE(log.Has(platform::LogLevel::Warning, "no AnimConfig"));
}

TEST_F(RewardFlyInTest, TwoRequestsPlayedTogetherReachTheBalanceOnceAtTheLastArrival) {
    Bar bar = MakeBar(10, kCoin, false);
    // The balance goes from 100 to 110 to 130, with one request queued after each step. Played
    // together, the run starts from the value before the last request, 110, and not from 100.
    Coin().AddValue(10, true, UnitApplyType::Single);
    AnimRequestManager::AddRequest(CurrencyAnimRequest(Coin(), 4));
    Coin().AddValue(20, true, UnitApplyType::Single);
    AnimRequestManager::AddRequest(CurrencyAnimRequest(Coin(), 3));
    AnimRequestManager::Notify(RewardType::Currency);  // nothing enabled hears it yet

    bar.root->SetActive(true);  // as the main view shows after a match
    // Setting the callback after activation is early enough, since the end comes with the last
    // arrival and no frame has passed yet.
    CountEnds(bar);
    EXPECT_EQ(Shown(bar), "110") << "from the last value";
    EXPECT_EQ(Flying(*bar.config).size(), 7u);
    RunOut();
    ASSERT_EQ(bar.anim->arrivals.size(), 7u);
    // The 4 + 3 icons form one run of seven, so the first request's last icon must not report 1.0;
    // only the seventh arrival, with count 6, does.
    for (size_t i = 0; i + 1 < 7; ++i) EXPECT_LT(bar.anim->arrivals[i].percent, 1.0f) << i;
    EXPECT_FLOAT_EQ(bar.anim->arrivals.back().percent, 1.0f);
    EXPECT_EQ(bar.anim->arrivals.back().count, 6);
    EXPECT_EQ(Shown(bar), "130");
    EXPECT_EQ(bar.ends, 1);
}

TEST_F(RewardFlyInTest, APlayStartedWhileIconsFlyJoinsTheirRun) {
    Bar bar = MakeBar();
    CountEnds(bar);
    GrantCoins(10, 4);
    Engine::StepFrames(20);
    // The count is taken before the second grant, so the check below proves that the four icons
    // were still in flight when the three others joined.
    const size_t before = bar.anim->arrivals.size();
    GrantCoins(20, 3);
    RunOut();
    ASSERT_EQ(bar.anim->arrivals.size(), 7u);
    EXPECT_EQ(before, 0u) << "no icon arrives within a third of a second";
    // Exactly one arrival may reach 1.0. Two separate runs would give two, and onEnd would fire
    // twice.
    EXPECT_EQ(std::count_if(bar.anim->arrivals.begin(), bar.anim->arrivals.end(), [](const Arrival& a) { return a.percent >= 1; }), 1);
    EXPECT_EQ(Shown(bar), "130");
    EXPECT_EQ(bar.ends, 1);
}

TEST_F(RewardFlyInTest, ACounterPlaysOnlyItsOwnCurrencyAndNothingWhenNoneIsQueued) {
    Bar bar = MakeBar();
    AudioSource::ClearHistory();
    AnimRequestManager::AddRequest(CurrencyAnimRequest(*UserCurrency::Ins()->Get(kCash), 5));
    AnimRequestManager::Notify(RewardType::Currency);
    // Enabling a handler makes it look at the queue again, so the toggle tests that path in
    // addition to Notify. A currency counter stays silent here, whereas a base handler starts and
    // ends an empty run.
    bar.root->SetActive(false);
    bar.root->SetActive(true);  // enabled again with nothing of its own queued
    EXPECT_TRUE(Played().empty()) << "no start sound";
    EXPECT_TRUE(Flying(*bar.config).empty());
    EXPECT_EQ(AnimRequestManager::FindByCurrency(kCash).size(), 1u) << "left for a counter of that currency";
}

TEST_F(RewardFlyInTest, EnablingABaseHandlerReplaysTheNotificationForEveryHandlerOfItsType) {
    auto makeHandler = [this](const std::string& name) {
        GameObject* root = GameObject::Create(name, ui);
        // The root stays inactive until the test has set onStart and onEnd, so the very first run
        // is already counted.
        root->SetActive(false);
        GameObject* fly = GameObject::Create("Fly", root);
        fly->AddComponent<AnimExploseConfig>([](AnimExploseConfig& c) { c.amount = 5; });
        // On the handler's own object, so that it is live when the handler first plays.
        AudioSource* start = root->AddComponent<AudioSource>([this](AudioSource& s) {
            s.playOnAwake = false;
            s.SetClip(ding);
        });
        auto* handler = root->AddComponent<RecordingHandler>([&](RecordingHandler& h) {
            h.type = RewardType::Item;
            h.startSfx = start;
        });
        return handler;
    };
    RecordingHandler* first = makeHandler("A");
    RecordingHandler* second = makeHandler("B");
    int starts = 0, ends = 0;
    for (auto* h : {first, second}) {
        h->onStart = [&starts] { ++starts; };
        h->onEnd = [&ends] { ++ends; };
    }
    AudioSource::ClearHistory();
    first->gameObject().SetActive(true);
    EXPECT_EQ(Played(), std::vector<std::string>{"A"}) << "an empty queue still starts a run";
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(ends, 1) << "and ends it at once";

    AnimRequestManager::AddRequest(AnimRequest(RewardType::Item, TemplateRef{"Test/HeroCard"}, 3));
    // Enabling the second handler wakes both. The first takes the request and flies three icons,
    // the second finds the queue empty and ends at once.
    second->gameObject().SetActive(true);
    EXPECT_EQ(Flying(*first->animConfig).size(), 3u) << "the first handler, woken again, plays the request";
    EXPECT_TRUE(Flying(*second->animConfig).empty());
    // One start came from the first activation, and two more from the replay, one for each
    // handler.
    EXPECT_EQ(starts, 3);
    RunOut();
    EXPECT_EQ(first->arrivals.size(), 3u);
    // The third end is that of the first handler's run, which finishes with its last icon.
    EXPECT_EQ(ends, 3);
}

// The second request carries only a sprite. It replaces the config's Icon but leaves the Template
// set by the first, and the template wins, so the four objects are clones of the card.
TEST_F(RewardFlyInTest, ARequestWithoutATemplateFliesTheTemplateOfTheRequestBefore) {
    GameObject* root = GameObject::Create("Cards", ui);
    root->SetActive(false);
    auto* config = GameObject::Create("Fly", root)->AddComponent<AnimExploseConfig>();
    root->AddComponent<RecordingHandler>([](RecordingHandler& h) { h.type = RewardType::Item; });
    AnimRequestManager::AddRequest(AnimRequest(RewardType::Item, TemplateRef{"Test/HeroCard"}, 2));
    AnimRequestManager::AddRequest(AnimRequest(RewardType::Item, SpriteRef{"UI/Heroes/Knight"}, 2));
    root->SetActive(true);
    const auto flying = Flying(*config);
    ASSERT_EQ(flying.size(), 4u);
    for (GameObject* object : flying) EXPECT_EQ(object->PrefabPath(), "Test/HeroCard");
    EXPECT_EQ(config->Icon.path, "UI/Heroes/Knight");
}

TEST_F(RewardFlyInTest, PlainIconsFlyAsImagesOfTheirSpriteAtItsNativeSize) {
    platform::Sprites::SetSize("UI/Heroes/Knight", {64, 48});
    // Both styles must build plain icons alike, so the same checks run on each.
    for (bool drop : {false, true}) {
        SCOPED_TRACE(drop ? "drop" : "explode");
        GameObject* root = GameObject::Create("Icons", ui);
        root->SetActive(false);
        GameObject* fly = GameObject::Create("Fly", root);
        // The two branches yield pointers to different classes, so one is cast to the common base
        // to give the expression a single type.
        AnimConfig* config = drop ? static_cast<AnimConfig*>(fly->AddComponent<AnimDropConfig>())
                                  : fly->AddComponent<AnimExploseConfig>();
        auto* handler = root->AddComponent<RecordingHandler>([](RecordingHandler& h) { h.type = RewardType::Chest; });
        AnimRequestManager::AddRequest(AnimRequest(RewardType::Chest, SpriteRef{"UI/Heroes/Knight"}, 2));
        test::LogRecorder log;
        root->SetActive(true);
        const auto flying = Flying(*config);
        ASSERT_EQ(flying.size(), 2u);
        for (GameObject* object : flying) {
            auto* image = object->GetComponent<platform::Image>();
            ASSERT_NE(image, nullptr);
            EXPECT_EQ(image->sprite, "UI/Heroes/Knight");
            EXPECT_FLOAT_EQ(image->rectTransform().Width(), 64);
            EXPECT_FALSE(image->raycastTarget) << "flying icons take no taps";
        }
        RunOut();
        EXPECT_EQ(handler->arrivals.size(), 2u);
        // The message is evaluated only when the check fails, so front() is not called on an empty
        // list.
        EXPECT_TRUE(log.lines.empty()) << log.lines.front().second;
        // Both rounds use the Chest type, so the first handler must be gone before the second
        // request is queued, or it could take it.
        Engine::Destroy(root);
        Engine::StepFrames(1);
    }
}

TEST_F(RewardFlyInTest, TheDropStyleDropsByDropYThenFliesToTheTarget) {
    Bar bar = MakeBar<AnimDropConfig>(4);
    auto* drop = static_cast<AnimDropConfig*>(bar.config);
    EXPECT_FLOAT_EQ(drop->expand.min, -200);
    EXPECT_FLOAT_EQ(drop->expand.max, 200);
    // Starting at y = 1000, a drop that ends near 900 shows a dropY of 100.
    bar.config->transform().SetPosition({0, 1000, 0});
    drop->dropDuration = Range::By(0.5f, 0.5f);
    // A slow flight, so that the first frame of it leaves the icons where their drops ended.
    drop->flyDuration = Range::By(10, 10);
    bar.config->Template = TemplateRef{"Test/HeroCard"};
    GrantCoins(4, 4);
    const auto flying = Flying(*bar.config);
    ASSERT_EQ(flying.size(), 4u);
    // The drop lasts 0.5 s, or 30 frames, so frame 31 is the first of the ten-second flight.
    Engine::StepFrames(31);
    for (GameObject* object : flying) {
        EXPECT_EQ(object->PrefabPath(), "Test/HeroCard");
        const Vector3 p = object->transform.Position();
        EXPECT_NEAR(p.y, 900, 0.05) << "dropped by dropY";
        // The drift e, pushed out by paddingX on its side.
        const float drift = std::fabs(p.x);
        // A drift of 120 ends at 170 and one of -120 at -170, since 50 is added on its side. With
        // expand at 200 the distance is therefore 50 to 250, with a tenth of slack for the frame
        // already flown. A drift of zero has no side and stays at 0.
        EXPECT_TRUE(drift < 0.05f || (drift > 49.9f && drift < 250.1f)) << p.x;
    }
    // The flight takes 600 frames; the remaining 20 are slack.
    Engine::StepFrames(620);
    EXPECT_EQ(bar.anim->arrivals.size(), 4u);
    for (GameObject* object : flying) {
        EXPECT_FALSE(object->ActiveSelf());
        EXPECT_FLOAT_EQ(object->transform.Position().y, 400);
    }
    EXPECT_EQ(Shown(bar), "104");
}

TEST_F(RewardFlyInTest, ExplodePointsFillARingAndAreKeptWhenCached) {
    Bar bar = MakeBar(50);
    auto* config = static_cast<AnimExploseConfig*>(bar.config);
    config->GeneratePoints();
    ASSERT_EQ(config->Points.size(), 50u);
    for (const Vector3& p : config->Points) {
        const float r = std::sqrt(p.x * p.x + p.y * p.y);
        // The inner edge is 100 * sqrt(0.5), about 70.7, and the outer edge is the radius 100. The
        // small tolerance absorbs float rounding.
        EXPECT_GE(r, 100 * std::sqrt(0.5f) - 1e-3f);
        EXPECT_LE(r, 100 + 1e-3f);
        EXPECT_EQ(p.z, 0);
    }
    // A copy is needed here, because Collect changes Points in place and a reference would compare
    // the list with itself.
    const auto first = config->Points;
    config->Collect(3);
    EXPECT_NE(config->Points, first) << "without cachePoint every collect draws new points";
    config->cachePoint = true;
    const auto cached = config->Points;
    config->Collect(3);
    EXPECT_EQ(config->Points, cached);
    // Raising the amount above the number of cached points is what forces a new set despite
    // cachePoint.
    config->amount = 60;
    config->Collect(60);
    EXPECT_EQ(config->Points.size(), 60u) << "cached points made for fewer icons are made again";
}

TEST_F(RewardFlyInTest, IconsThatCannotBeMadeCountAsArrivedSoTheRunStillEnds) {
    Bar bar = MakeBar();
    CountEnds(bar);
    test::LogRecorder log;
    Coin().AddValue(25, true, UnitApplyType::Single);
    AnimRequestManager::AddRequest(CurrencyAnimRequest(Coin(), 3));
    // The template has to be set before Notify, because the icons are created during that call.
    bar.config->Template = TemplateRef{"Test/NoSuchCard"};
    AnimRequestManager::Notify(RewardType::Currency);
    EXPECT_TRUE(log.Has(platform::LogLevel::Error, "Test/NoSuchCard"));
    // No frame has been stepped, so the three failed icons were counted within Notify itself.
    // Without that the run would wait for arrivals that cannot come, and the counter would stay at
    // the old value.
    ASSERT_EQ(bar.anim->arrivals.size(), 3u);
    EXPECT_FLOAT_EQ(bar.anim->arrivals.back().percent, 1.0f);
    EXPECT_EQ(Shown(bar), "125");
    EXPECT_EQ(bar.ends, 1);
}

TEST_F(RewardFlyInTest, APooledIconReusedInMidFlightIsNotHiddenByItsOldFlight) {
    // The test relies on the pool handing the same clone out twice, so only one is preloaded.
    PoolSystem::sizePreload = 1;
    Bar bar = MakeBar();
    auto* config = static_cast<AnimExploseConfig*>(bar.config);
    config->Template = TemplateRef{"Test/HeroCard"};
    // The first flight would be over 50 frames after it began, the second only after 100.
    config->exploseDuration = Range::By(0.5f, 0.5f);
    config->flyDuration = Range::By(0.3f, 0.3f);
    GrantCoins(1, 1);
    Engine::StepFrames(10);
    ASSERT_EQ(Flying(*config).size(), 1u);
    GameObject* icon = Flying(*config).front();
    icon->SetActive(false);  // handed back by other code while it still bursts out
    config->exploseDuration = Range::By(1, 1);
    config->flyDuration = Range::By(0.6f, 0.6f);
    // The second play notices that the icon of the first was taken away and counts it as arrived.
    // The run now holds two icons, so that arrival stays below 1.0.
    GrantCoins(1, 1);
    ASSERT_EQ(Flying(*config).size(), 1u);
    EXPECT_EQ(Flying(*config).front(), icon) << "the pool hands the same clone out again";
    ASSERT_EQ(bar.anim->arrivals.size(), 1u) << "the cut-short icon counts as arrived";
    EXPECT_LT(bar.anim->arrivals[0].percent, 1.0f);
    // The first flight would now be 70 frames old and past its end, while the second is only 60
    // frames old. An old flight still attached to the clone would have hidden it by now.
    Engine::StepFrames(60);
    EXPECT_TRUE(icon->ActiveSelf()) << "the old flight does not go on to hide it";
    RunOut();
    ASSERT_EQ(bar.anim->arrivals.size(), 2u);
    EXPECT_FLOAT_EQ(bar.anim->arrivals[1].percent, 1.0f);
    EXPECT_FALSE(icon->ActiveSelf());
    EXPECT_FLOAT_EQ(icon->transform.Position().x, 300);
    // Two grants of one coin each bring 100 to 102.
    EXPECT_EQ(Shown(bar), "102");
}

TEST_F(RewardFlyInTest, TakingTheCounterAwayInMidFlightIsSafe) {
    Bar bar = MakeBar();
    GrantCoins(25, 10);
    Engine::StepFrames(20);
    // Only the handler goes; the config and its icons remain, so flights under way must finish or
    // stop without calling back into it.
    Engine::Destroy(bar.anim);
    Engine::StepFrames(1);
    RunOut();  // ASan reports a call into the freed handler
    EXPECT_TRUE(Flying(*bar.config).empty());

    Bar other = MakeBar();
    GrantCoins(25, 10);
    Engine::StepFrames(20);
    // Here the handler, the config, the icons and the target disappear together in mid-flight.
    Engine::Destroy(other.root);
    RunOut();
    // Both handlers must have removed themselves as observers, or a later notification would call
    // into destroyed objects.
    EXPECT_EQ(AnimRequestManager::Provider().ObserversByScope("Currency").size(), 0u);
}

TEST_F(RewardFlyInTest, ConfigsAndHandlersReadTheirSettingsFromData) {
    GameObject* object = GameObject::Create("Data", ui);
    // Each call adds a component to the same object, so the order of the reads matters: the
    // handler below finds the explode config because it was added before the drop config.
    const auto read = [&](const char* type, const char* json) {
        return platform::ComponentRegistry::Add(*object, type, nlohmann::json::parse(json), "Test/Data");
    };
    auto* explode = dynamic_cast<AnimExploseConfig*>(read("AnimExploseConfig", R"({"amount": 12, "cachePoint": true,
        "radius": 80, "scale": {"min": 1, "max": 2}, "exploseEase": "OutBounce", "imageTemplate": "UI/Fly"})"));
    ASSERT_NE(explode, nullptr);
    EXPECT_EQ(explode->amount, 12);
    EXPECT_EQ(explode->exploseEase, platform::Ease::OutBounce);
    EXPECT_EQ(explode->imageTemplate.path, "UI/Fly");
    EXPECT_EQ(explode->Points.size(), 12u) << "cached points are made at creation";
    auto* drop = dynamic_cast<AnimDropConfig*>(read("AnimDropConfig", R"({"expandX": 30, "dropY": 10})"));
    ASSERT_NE(drop, nullptr);
    // The single number expandX becomes a symmetric range, so 30 is read as -30 to 30.
    EXPECT_FLOAT_EQ(drop->expand.min, -30);
    EXPECT_FLOAT_EQ(drop->expand.max, 30);
    auto* handler = dynamic_cast<AnimRequestHandler*>(read("AnimRequestHandler", R"({"type": "Chest"})"));
    ASSERT_NE(handler, nullptr);
    EXPECT_EQ(handler->type, RewardType::Chest);
    EXPECT_EQ(handler->animConfig.Get(), explode) << "the first config on its object";
    auto* anim = dynamic_cast<CurrencyAnim*>(read("CurrencyAnim", R"({"type": "Item"})"));
    ASSERT_NE(anim, nullptr);
    // The type given in the data is overridden: a currency counter stays on Currency even when
    // told Item.
    EXPECT_EQ(anim->type, RewardType::Currency);

    // An unknown ease name, a number in place of a name, and an amount below or above its range
    // each raise an error instead of falling back to a default.
    EXPECT_THROW(read("AnimExploseConfig", R"({"exploseEase": "Wobbly"})"), platform::JsonReadError);
    EXPECT_THROW(read("AnimExploseConfig", R"({"exploseEase": 3})"), platform::JsonReadError);
    EXPECT_THROW(read("AnimDropConfig", R"({"amount": -1})"), platform::JsonReadError);
    EXPECT_THROW(read("AnimDropConfig", R"({"amount": 1000000})"), platform::JsonReadError);
}

}  // namespace
}  // namespace gatehold
