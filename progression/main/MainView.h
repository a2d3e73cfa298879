#pragma once
// The main menu ("Main"), the hub between matches: a pager of pages ("MAIN", "SHOP") under a top
// bar. Every show resets it to the page "MAIN", starts the menu music, puts the match boards away,
// asks a player without a name for one and, once the player has a name and the tutorial is over,
// fires the popups armed since the last visit.
//
// A tap on the shop's tab scrolls the shop to a free daily item or, without one, to the chest
// shop while a chest key is held. Turning to the shop page puts the trophy road (a section of the
// shop's scroll content) at the player's trophies.
#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/ObjectRef.h"
#include "platform/ui/ScrollRect.h"
#include "presentation/views/LayoutParts.h"
#include "presentation/views/UIPages.h"
#include "presentation/views/View.h"
#include "progression/main/TopBar.h"
#include "progression/shops/ui/UIShopTabLabel.h"

namespace gatehold {

class MainView : public View, public LayoutParts {
    GATEHOLD_TYPE(MainView)
public:
    static constexpr const char* kName = "Main";
    static constexpr const char* kMainPage = "MAIN";
    static constexpr const char* kShopPage = "SHOP";
    // How long a jump to a shop section glides.
    static constexpr float kShopScrollSeconds = 0.5f;

    // The menu's scenery, active only while the view shows; optional.
    platform::ObjectRef<platform::GameObject> monsterNode;
    platform::ObjectRef<UIPages> pages;
    platform::ObjectRef<TopBar> topBar;
    // The shop page's scroll view, whose content's children are the shop's sections.
    platform::ObjectRef<platform::ScrollRect> shopScrollRect;
    // The shop's tab; optional.
    platform::ObjectRef<UIShopTabLabel> shopTab;
    // A UI sound, by name, played at a jump to a shop section; empty: none.
    std::string scrollSfx;

    template <class V>
    void Visit(V& v) {
        View::Visit(v);
        v("monsterNode", monsterNode);
        v("pages", pages);
        v("topBar", topBar);
        v("shopScrollRect", shopScrollRect);
        v("shopTab", shopTab);
        v("scrollSfx", scrollSfx);
    }

    void MissingParts(std::vector<std::string>& missing) const override;

    void OnWillShow(const ViewParams& params) override;
    void OnWillHide() override;

    // No name yet: the name dialog opens and nothing else happens. Otherwise, once the tutorial
    // has ended, the armed popups fire.
    void EnsurePlayerName();
    // Plays the jump sound, turns to the page "SHOP" at once and glides its scroll view to the
    // section named `shopName` (nothing when there is no such section).
    void GoToShop(const std::string& shopName);
    void OnPageClicked(UITabLabel& label);
    void OnPageChanged(UITabLabel& label);
    // The rank dialog with the "Rank" and "Last Rank" rows.
    void ShowRankPromote();

protected:
    void OnCreated() override;
};

}  // namespace gatehold
