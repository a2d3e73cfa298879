#pragma once
// "ChestReward": what an opened chest gave, the first currency in its own cell and every other
// result in the list, and, once armed, a button to buy the same chest again at the same price.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/data/IObserver.h"
#include "framework/rewards/RewardResults.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ObjectRef.h"
#include "platform/ui/Button.h"
#include "presentation/views/Dialog.h"
#include "presentation/views/LayoutParts.h"
#include "presentation/views/UIListContainer.h"
#include "presentation/widgets/BlockSubscription.h"
#include "presentation/widgets/UIPrice.h"
#include "progression/ChestDetail.h"
#include "progression/chests/ChestPrice.h"
#include "progression/rewards/UIRewardResult.h"

namespace gatehold {

class Currency;

class ChestRewardDialog : public Dialog, public LayoutParts, public IObserver {
    GATEHOLD_TYPE(ChestRewardDialog)
public:
    static constexpr const char* kName = "ChestReward";

    // The node whose cells show the results other than currencies; it holds one cell to copy.
    platform::ObjectRef<platform::GameObject> rewardContainer;
    platform::ObjectRef<UIRewardResult> coinReward;
    platform::ObjectRef<platform::Button> buyButton;
    platform::ObjectRef<UIPrice> price;
    UIListContainer<std::shared_ptr<RewardResult>, UIRewardResult> listContainer;
    // Run by the buy-again button when the player can pay (the chest dialog's purchase).
    std::function<void()> onContinueBuy;

    template <class V>
    void Visit(V& v) {
        Dialog::Visit(v);
        v("rewardContainer", rewardContainer);
        v("coinReward", coinReward);
        v("buyButton", buyButton);
        v("price", price);
    }

    // Shows a copy of the results; none when the dialog manager shows nothing.
    static ChestRewardDialog* ShowReward(const RewardResults& results);
    // Arms the buy-again button for the chest at that price. Nothing for a card-point price the
    // player is short of, unless a key of the chest is held: card points are not sold.
    void SetContinueBuy(Currency* currency, const ChestDetail& chest, int64_t priceValue);
    void OnBuyButtonClicked();

    const RewardResults& Results() const { return rewardResults_; }
    // Whether the buy-again button is armed.
    bool ContinueBuyArmed() const { return armed_; }

    void OnNotify(IObservable* data, const Scopes& scopes) override;
    // The parameter is a RewardResults.
    void OnWillShow(const ViewParams& params) override;
    void OnWillHide() override;
    void MissingParts(std::vector<std::string>& missing) const override;

protected:
    void OnCreated() override;
    void OnDestroy() override;

private:
    void ShowPrice();

    RewardResults rewardResults_;
    ChestDetail chest_;
    ChestPrice chestPrice_;
    bool armed_ = false;
    // On the price currency's block while armed.
    BlockSubscription subscription_;
};

}  // namespace gatehold
