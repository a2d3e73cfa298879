#pragma once
// "FindOpponent": shown while a match looks for its opponent. It names the kind of match, shows
// the player's rank medal and the time spent searching, and offers to cancel; a stray tap around
// the panel never cancels a search. The four searching parts move down to make room for a native
// ad when one shows in the dialog.
#include <string>
#include <vector>

#include "platform/engine/ObjectRef.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "presentation/views/Dialog.h"
#include "presentation/views/LayoutParts.h"
#include "progression/UIRankMedal.h"
#include "services/ads/NativeAds.h"

namespace gatehold {

class FindOpponentDialog : public Dialog, public LayoutParts {
    GATEHOLD_TYPE(FindOpponentDialog)
public:
    static constexpr const char* kName = "FindOpponent";

    // The anchored y of the four searching parts, with and without a native ad in the dialog.
    struct PartHeights {
        float decor, panel, icon, cancel;
    };
    static constexpr PartHeights kWithNativeAd{-5, -60, 350, 100};
    static constexpr PartHeights kWithoutNativeAd{-105, -160, 471, 222};

    platform::ObjectRef<platform::Text> pvpText;
    platform::ObjectRef<platform::Text> coopText;
    platform::ObjectRef<platform::Text> timeText;
    platform::ObjectRef<UIRankMedal> rankMedal;
    platform::ObjectRef<platform::RectTransform> SearchingPanelDecor;
    platform::ObjectRef<platform::RectTransform> SearchingPanel;
    platform::ObjectRef<platform::RectTransform> SearchingIcon;
    platform::ObjectRef<platform::RectTransform> SearchingCancel;
    // Game seconds since this showing began.
    float eslapedTime = 0;

    template <class V>
    void Visit(V& v) {
        Dialog::Visit(v);
        v("pvpText", pvpText);
        v("coopText", coopText);
        v("timeText", timeText);
        v("rankMedal", rankMedal);
        v("SearchingPanelDecor", SearchingPanelDecor);
        v("SearchingPanel", SearchingPanel);
        v("SearchingIcon", SearchingIcon);
        v("SearchingCancel", SearchingCancel);
    }

    // Opens the dialog for a PVP (true) or a Coop search; none when it cannot be shown.
    static FindOpponentDialog* Show(bool pvp);

    // The cancel button: the search ends and the menu is as it was before the search.
    void CancelClicked();
    // Places the searching parts for a native ad showing or not.
    void UpdateUI(bool isShowingNative);

    // The parameter is the kind of match: true for PVP.
    void OnWillShow(const ViewParams& params) override;
    // Hides the native ad the showing put up and preloads the next.
    void OnWillHide() override;
    void MissingParts(std::vector<std::string>& missing) const override;

protected:
    void Update() override;

private:
    void ShowElapsed();
    // UpdateUI for as long as the dialog lives.
    NativeAds::Callback LayoutUpdate();
};

}  // namespace gatehold
