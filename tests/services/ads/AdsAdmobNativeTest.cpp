/*
 * Runs a native-ad panel against scene objects made in the test. An ad reaches the panel by two
 * routes: LoadAndShowNativeAds asks the ads service for one and answers through a callback, while
 * ShowNativeAds takes an ad directly. The checks then read which child objects are active and
 * whether the panel itself is. SetUp leaves the ads unstarted, so a test that wants the service's
 * own ad must call Start and let time run first.
 */
#include "services/ads/AdsAdmobNative.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/services/NativeAdNetwork.h"
#include "services/AdsManager.h"
#include "tests/services/ads/AdsFixture.h"

namespace gatehold {
namespace {

using platform::NativeAd;

// A panel built by hand, as a scene would hold it: its pictures and labels as children.
class AdsAdmobNativeTest : public test::AdsFixture {
protected:
    void SetUp() override {
        AdsFixture::SetUp();
        platform::GameObject* root = platform::GameObject::Create("NativePanel");
        panel_ = root->AddComponent<AdsAdmobNative>();
        // The child names differ from the field names on purpose: adImage sits on "Icon" and
        // adImageAlt on "Picture". The registration check further down compares these object
        // names, so renaming a child here breaks it.
        auto image = [root](const char* name) { return platform::GameObject::Create(name, root)->AddComponent<platform::Image>(); };
        auto text = [root](const char* name) { return platform::GameObject::Create(name, root)->AddComponent<platform::Text>(); };
        panel_->adChoices = image("AdChoices");
        panel_->adImage = image("Icon");
        panel_->adImageAlt = image("Picture");
        panel_->adRatingOn = image("StarsOn");
        panel_->adRatingOff = image("StarsOff");
        panel_->adHeadline = text("Headline");
        panel_->adBodyText = text("Body");
        panel_->adAdvertiser = text("Advertiser");
        panel_->adCallToAction = text("CallToAction");
        // The panel begins hidden, so finding it active later proves that showing an ad turned it
        // on.
        root->SetActive(false);
    }
    static bool Shows(const platform::Component* element) { return element->gameObject().ActiveSelf(); }

    // Set by AddComponent in SetUp; the fixture never deletes it.
    AdsAdmobNative* panel_ = nullptr;
};

TEST_F(AdsAdmobNativeTest, APanelWithEveryPartMissesNothing) {
    std::vector<std::string> missing;
    panel_->MissingParts(missing);
    EXPECT_TRUE(missing.empty());
    // The vector is still empty here, so the one expected entry comes from this second call. The
    // part is reported by its field name, adHeadline, not by its object name, Headline.
    panel_->adHeadline = nullptr;
    panel_->MissingParts(missing);
    EXPECT_EQ(missing, std::vector<std::string>{"adHeadline"});
}

// The ads service's loaded ad is rendered and registered, and the panel scales in; a second
// request while it shows does nothing.
TEST_F(AdsAdmobNativeTest, TheLoadedAdIsRenderedRegisteredAndScaledIn) {
    Start();
    // Start returns at the first loaded ad, which is also what starts the native network. The
    // native ad arrives through the main thread's queue in a later frame, so the test needs this
    // extra time before asking for it.
    Seconds(1);
    int answers = 0;
    bool loaded = false;
    panel_->LoadAndShowNativeAds([&](bool ok) {
        ++answers;
        loaded = ok;
    });
    // No frame has run since the request, so the callback was answered inside the call itself.
    EXPECT_EQ(answers, 1);
    EXPECT_TRUE(loaded);
    EXPECT_TRUE(panel_->hasShownAds);
    EXPECT_TRUE(panel_->gameObject().ActiveSelf());
    EXPECT_EQ(panel_->adHeadline->text, "Sample native ad");
    EXPECT_EQ(panel_->adCallToAction->text, "Open");
    EXPECT_EQ(panel_->adAdvertiser->text, "Local ads");
    EXPECT_EQ(panel_->adImage->sprite, "native-icon");
    EXPECT_TRUE(Shows(panel_->adImage.Get()));
    EXPECT_FALSE(Shows(panel_->adImageAlt.Get()));
    EXPECT_FALSE(Shows(panel_->adBodyText.Get())) << "a rated ad shows its stars instead";
    EXPECT_TRUE(Shows(panel_->adRatingOn.Get()));
    // Keys name the ad's assets, values the scene objects that show them. The hidden body and
    // large picture are absent, and so are the stars, although they are visible.
    const std::map<std::string, std::string> registered = {{"adChoices", "AdChoices"}, {"advertiser", "Advertiser"},
                                                           {"callToAction", "CallToAction"}, {"headline", "Headline"},
                                                           {"icon", "Icon"}};
    ASSERT_NE(panel_->HeldAd(), nullptr);
    EXPECT_EQ(panel_->HeldAd()->Registered(), registered);
    // Still the same frame as the show, so the scale and the star fill are at their starting zero.
    // The 1.1 seconds that follow let both finish.
    EXPECT_EQ(panel_->transform().LocalScale().x, 0);
    EXPECT_EQ(panel_->adRatingOn->FillAmount(), 0);
    Seconds(1.1);
    EXPECT_FLOAT_EQ(panel_->transform().LocalScale().x, 1);
    EXPECT_FLOAT_EQ(panel_->adRatingOn->FillAmount(), 0.9f) << "4.5 of 5 stars";

    // The ignored request drops its callback altogether, without even a false, so a caller must
    // not wait for an answer while an ad shows.
    panel_->LoadAndShowNativeAds([&](bool) { ++answers; });
    EXPECT_EQ(answers, 1) << "nothing while an ad shows";

    // This shared pointer keeps the ad object alive past the hide, so its Destroyed state can
    // still be read.
    const std::shared_ptr<NativeAd> held = panel_->HeldAd();
    panel_->HideNativeAds();
    EXPECT_TRUE(held->Destroyed());
    EXPECT_FALSE(panel_->hasShownAds);
    EXPECT_FALSE(panel_->gameObject().ActiveSelf());
}

// What each kind of ad renders, and an ad that cannot be rendered hides the panel.
TEST_F(AdsAdmobNativeTest, EachAdRendersWhatItHasAndABrokenOneHidesThePanel) {
    struct Case {
        const char* what;
        std::function<void(NativeAd&)> change;
        bool rendered;
        // Read only when rendered is true; the loop moves on before these checks for an ad that
        // fails.
        bool icon, picture, body, stars, advertiser;
    };
    // Each change edits a fresh sample ad, so a row differs from the first by one removed field.
    // Clearing images leaves the icon field as it was, yet the ad still counts as one that cannot
    // be rendered.
    const std::vector<Case> cases = {
        {"icon and rating", [](NativeAd&) {}, true, true, false, false, true, true},
        {"no icon: the large picture", [](NativeAd& a) { a.icon.clear(); }, true, false, true, false, true, true},
        {"no rating: the body", [](NativeAd& a) { a.starRating = 0; }, true, true, false, true, false, true},
        {"no advertiser", [](NativeAd& a) { a.advertiser.clear(); }, true, true, false, false, true, false},
        {"no image at all", [](NativeAd& a) { a.images.clear(); }, false, false, false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // All cases share one panel, so the previous ad must be taken down first. On the first
        // pass this runs with no ad showing.
        panel_->HideNativeAds();
        auto ad = platform::NativeAdNetwork::SampleAd();
        c.change(*ad);
        // A new recorder for each case keeps an error logged by one from counting for the next.
        test::LogRecorder log;
        panel_->ShowNativeAds(ad);
        EXPECT_EQ(panel_->hasShownAds, c.rendered);
        EXPECT_EQ(panel_->gameObject().ActiveSelf(), c.rendered);
        EXPECT_EQ(log.Has(platform::LogLevel::Error, "ERROR on load native ad "), !c.rendered);
        if (!c.rendered) {
            // The panel destroys an ad it fails to render, even though the test still holds a
            // pointer to it.
            EXPECT_TRUE(ad->Destroyed());
            continue;
        }
        EXPECT_EQ(Shows(panel_->adImage.Get()), c.icon);
        EXPECT_EQ(Shows(panel_->adImageAlt.Get()), c.picture);
        EXPECT_EQ(Shows(panel_->adBodyText.Get()), c.body);
        EXPECT_EQ(Shows(panel_->adRatingOn.Get()), c.stars);
        EXPECT_EQ(Shows(panel_->adAdvertiser.Get()), c.advertiser);
    }
}

// Without a native network the service answers no, and the panel stays hidden; the test switch
// answers yes without an ad, which the panel cannot render.
TEST_F(AdsAdmobNativeTest, WithoutANativeAdThePanelStaysHidden) {
    std::vector<bool> answers;
    panel_->LoadAndShowNativeAds([&](bool ok) { answers.push_back(ok); });
    AdsManager::Ins()->isTestNative = true;
    panel_->LoadAndShowNativeAds([&](bool ok) { answers.push_back(ok); });
    // True means that the service said yes, not that an ad is visible: the second request gets
    // true while hasShownAds stays false.
    EXPECT_EQ(answers, (std::vector<bool>{false, true}));
    EXPECT_FALSE(panel_->hasShownAds);
    EXPECT_FALSE(panel_->gameObject().ActiveSelf());
}

}  // namespace
}  // namespace gatehold
