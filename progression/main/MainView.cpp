/*
 * Runs the main menu as a view: it wires the top bar and the pager at creation, resets the screen
 * on each show and clears it on hide. A jump within the shop comes by one of two paths. The top
 * bar's event carries a section name to GoToShop, which also turns the page, while a tap on the
 * shop's tab lets OnPageClicked choose the section and only scroll. Object references are checked
 * before use, so an absent part skips just its own step.
 */
#include "progression/main/MainView.h"

#include "battle/hub/GameBroker.h"
#include "battle/match/GameManager.h"
#include "framework/data/UserProperty.h"
#include "framework/data/UserSaveData.h"
#include "platform/ui/UISoundLibrary.h"
#include "presentation/audio/MusicController.h"
#include "presentation/views/DialogManager.h"
#include "presentation/views/ScrollRectExtensions.h"
#include "progression/TriggerManager.h"
#include "progression/achievements/AchievementProcessScv.h"
#include "progression/profile/AskNameDialog.h"
#include "progression/ranks/RankUpdateDialog.h"
#include "services/ads/NativeAds.h"

namespace gatehold {

void MainView::MissingParts(std::vector<std::string>& missing) const {
    Need(missing, "pages", pages);
    Need(missing, "topBar", topBar);
    Need(missing, "shopScrollRect", shopScrollRect);
}

void MainView::OnCreated() {
    View::OnCreated();
    platform::Ref<MainView> self(this);
    if (TopBar* bar = topBar.Get())
        bar->onOpenShop.Add([self](const std::string& shopName) {
            if (self) self->GoToShop(shopName);
        });
    if (UIPages* pager = pages.Get()) {
        pager->onPageClicked = [self](UITabLabel& label) {
            if (self) self->OnPageClicked(label);
        };
        pager->onPageChanged = [self](UITabLabel& label) {
            if (self) self->OnPageChanged(label);
        };
    }
}

void MainView::OnWillShow(const ViewParams& params) {
    View::OnWillShow(params);
    if (platform::GameObject* monsters = monsterNode.Get()) monsters->SetActive(true);
    if (UIPages* pager = pages.Get()) pager->SelectPage(kMainPage, false);
    EnsurePlayerName();
    if (MusicController* music = MusicController::Ins()) music->PlayMenuMusic();
    // A scene without a match (a menu-only scene) has no boards to put away.
    if (GameManager* manager = GameBroker::Manager()) manager->HideAllMode();
    NativeAds::CheckAndLoadNativeBig();
}

void MainView::OnWillHide() {
    View::OnWillHide();
    if (platform::GameObject* monsters = monsterNode.Get()) monsters->SetActive(false);
    // This hides all dialogs, not only the ones this view opened.
    if (DialogManager::Exists())
        if (DialogManager* dialogs = DialogManager::Ins()) dialogs->HideAllDialogs();
}

void MainView::EnsurePlayerName() {
    // The early return keeps the popups from firing on top of the name dialog; they wait for a
    // later call that finds a name.
    if (UserProperty::PlayerName().empty()) {
        AskNameDialog::Show();
        return;
    }
    const UserSaveData* save = UserSaveData::Ins();
    // A missing save block is treated like an unfinished tutorial: nothing fires.
    if (!save || !save->TutorialEnded()) return;
    TriggerManager::FirePass();
}

void MainView::GoToShop(const std::string& shopName) {
    if (!scrollSfx.empty()) platform::UISoundLibrary::Play(scrollSfx);
    if (UIPages* pager = pages.Get()) pager->SelectPage(kShopPage, false);
    if (platform::ScrollRect* shop = shopScrollRect.Get()) ScrollRectExtensions::ScrollTo(*shop, shopName, kShopScrollSeconds);
}

void MainView::OnPageClicked(UITabLabel& label) {
    UIShopTabLabel* tab = shopTab.Get();
    if (!tab || &label != tab) return;
    // A free item wins over a key: with both, the target is "Shop Daily"; with a key alone, "Shop
    // Chest"; with neither, the pointer stays null and the scroll view is left where it is.
    const char* section = tab->HaveFree() ? "Shop Daily" : tab->HaveKey() ? "Shop Chest" : nullptr;
    platform::ScrollRect* shop = shopScrollRect.Get();
    if (section && shop) ScrollRectExtensions::ScrollTo(*shop, section, kShopScrollSeconds);
}

void MainView::OnPageChanged(UITabLabel& label) {
    // The page is recognised by the label's name, not by comparing with shopTab, so this works in
    // a layout where that optional reference is unset.
    if (label.name != kShopPage) return;
    // The trophy road is a section of the shop's scroll content.
    platform::ScrollRect* shop = shopScrollRect.Get();
    platform::RectTransform* content = shop ? shop->content.Get() : nullptr;
    if (!content) return;
    // The trophy count is read at each turn to the page; the road is not updated from here while
    // the page stays open.
    if (auto* road = content->gameObject().GetComponentInChildren<AchievementProcessScv>(true))
        road->SetTrophy(UserProperty::Trophy().AsInt());
}

void MainView::ShowRankPromote() { RankUpdateDialog::ShowCurrent(); }

}  // namespace gatehold
