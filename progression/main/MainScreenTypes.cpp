/*
 * Makes the main screen's components known to the platform in two passes: first the component
 * types, then named operations bound to member functions of some of them. No component is created
 * here.
 */
#include "progression/main/MainScreenTypes.h"

#include "platform/engine/ComponentOperations.h"
#include "platform/engine/ComponentRegistry.h"
#include "progression/main/CoopButton.h"
#include "progression/main/MainView.h"
#include "progression/main/TopBar.h"
#include "progression/main/UINotify.h"
#include "progression/main/UIPVPButton.h"
#include "progression/main/UIPlayerName.h"
#include "progression/main/UIUserCritical.h"
#include "progression/profile/AskNameDialog.h"

namespace gatehold {

void RegisterMainScreenTypes() {
    using platform::ComponentOperations;
    using platform::ComponentRegistry;
    ComponentRegistry::Register<CoopButton>();
    ComponentRegistry::Register<MainView>();
    ComponentRegistry::Register<TopBar>();
    ComponentRegistry::Register<UINotify>();
    ComponentRegistry::Register<UIPVPButton>();
    ComponentRegistry::Register<UIPlayerName>();
    ComponentRegistry::Register<UIUserCritical>();
    ComponentRegistry::Register<AskNameDialog>();
    // The string is the key an operation is registered under and is independent of the C++ name.
    // Renaming a method leaves its string as it was, so the two have to be kept in step by hand.
    ComponentOperations::Register<CoopButton>("PlayCoop", &CoopButton::PlayCoop);
    ComponentOperations::Register<CoopButton>("BuyPlayTime", &CoopButton::BuyPlayTime);
    ComponentOperations::Register<CoopButton>("WatchAddBuyPlayTime", &CoopButton::WatchAddBuyPlayTime);
    ComponentOperations::Register<MainView>("ShowRankPromote", &MainView::ShowRankPromote);
    // The two "+" operations reach the shop indirectly: each raises onOpenShop with a section
    // name, and MainView, listening to that event, makes the jump through GoToShop.
    ComponentOperations::Register<TopBar>("OnSelectGemPlus", &TopBar::OnSelectGemPlus);
    ComponentOperations::Register<TopBar>("OnSelectGoldPlus", &TopBar::OnSelectGoldPlus);
    ComponentOperations::Register<TopBar>("OnSelectProfile", &TopBar::OnSelectProfile);
    ComponentOperations::Register<UIPVPButton>("Play", &UIPVPButton::Play);
    ComponentOperations::Register<AskNameDialog>("OnConfirm", &AskNameDialog::OnConfirm);
    ComponentOperations::Register<AskNameDialog>("OnConfirmAndPlay", &AskNameDialog::OnConfirmAndPlay);
}

}  // namespace gatehold
