#pragma once
// "ChestInfo": what a chest holds and, in buy mode, its price: one key of the chest when the
// player holds one, else the price. Buying spends it, opens the chest and, after the opening,
// shows the contents with an offer to buy the same chest again. Open mode opens it for free,
// once per showing.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/ObjectRef.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "presentation/views/Dialog.h"
#include "presentation/views/LayoutParts.h"
#include "presentation/views/UIListContainer.h"
#include "presentation/widgets/UIPrice.h"
#include "presentation/widgets/UIReward.h"
#include "progression/ChestDetail.h"
#include "progression/chests/ChestAction.h"
#include "progression/chests/ChestPrice.h"
#include "progression/rewards/UIItemRewardDetail.h"

namespace gatehold {

class Currency;

class ChestInfoDialog : public Dialog, public LayoutParts {
    GATEHOLD_TYPE(ChestInfoDialog)
public:
    static constexpr const char* kName = "ChestInfo";
    static constexpr const char* kBuyKey = "TXT_DIALOG_CHEST_INFO_BUY";
    static constexpr const char* kOpenKey = "TXT_DIALOG_CHEST_INFO_OPEN";

    platform::ObjectRef<platform::Image> chestIcon;
    platform::ObjectRef<platform::Text> nameText;
    platform::ObjectRef<platform::Text> buyText;
    // The parent of the item cells; the layout holds at least one cell there.
    platform::ObjectRef<platform::GameObject> rewardContainers;
    platform::ObjectRef<UIReward> currencyReward;
    platform::ObjectRef<UIItemRewardDetail> rewardInfo;
    platform::ObjectRef<platform::Button> okButton;
    platform::ObjectRef<platform::Button> buyButton;
    platform::ObjectRef<platform::Button> openButton;
    platform::ObjectRef<UIPrice> price;

    template <class V>
    void Visit(V& v) {
        Dialog::Visit(v);
        v("chestIcon", chestIcon);
        v("nameText", nameText);
        v("buyText", buyText);
        v("rewardContainers", rewardContainers);
        v("currencyReward", currencyReward);
        v("rewardInfo", rewardInfo);
        v("okButton", okButton);
        v("buyButton", buyButton);
        v("openButton", openButton);
        v("price", price);
    }

    // Each none when the dialog manager shows nothing. The dialog keeps a copy of the chest.
    static ChestInfoDialog* ShowAsBuy(const ChestDetail& chest, Currency& currency, int64_t value);
    static ChestInfoDialog* ShowAsInfo(const ChestDetail& chest);
    static ChestInfoDialog* ShowAsOpen(const ChestDetail& chest);

    void UpdateUI();
    // Previews the chest's item at `index`, shown by `cell`, beside the cell's info button.
    void OnInfoClick(size_t index, UIReward& cell);
    // Buys when the player holds a key or can pay; short of coins the coin exchange opens, short
    // of diamonds the package offer, short of card points nothing (they are won, not sold).
    void OnBuyClick();
    // Spends one key, else the price, and opens the chest, in one write. False, changing
    // nothing, when there is neither a key nor the price.
    bool DoBuyChest();
    void OnOpenClick();

    // What the last show set, kept until the next one (the buy-again offer uses it).
    const ChestDetail& Chest() const { return chest_; }
    ChestAction Action() const { return action_; }
    // The item cells, hidden ones included, in order.
    std::vector<UIReward*> ItemCells() const;

    // Parameters: the chest, the action, then for a purchase the currency and the price.
    void OnWillShow(const ViewParams& params) override;
    void MissingParts(std::vector<std::string>& missing) const override;

protected:
    void OnCreated() override;

private:
    void UpdateItemCells();
    void UpdatePrice();
    void SetBuyable(bool buyable);

    UIListContainer<ItemReward, UIReward> itemCells_;
    ChestDetail chest_;
    ChestAction action_ = ChestAction::View;
    ChestPrice chestPrice_;
    // Open mode opens once per showing.
    bool opened_ = false;
};

}  // namespace gatehold
