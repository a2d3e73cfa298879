/*
 * Shows one chest in one of three modes and, depending on the mode, sells or opens it. OnWillShow
 * copies the show parameters into chest_, action_ and chestPrice_, which the display code and the
 * click handlers then read. A purchase goes from OnBuyClick to DoBuyChest, which takes a key or
 * the price, opens the chest and hands the rewards to a ChestRewardDialog. That dialog can call
 * DoBuyChest again for another round.
 */
#include "progression/chests/ChestInfoDialog.h"

#include <fmt/format.h>

#include "framework/data/LocalData.h"
#include "framework/definitions/GameSettingAsset.h"
#include "framework/items/ChestKey.h"
#include "framework/items/Currency.h"
#include "framework/items/ItemRandomDetail.h"
#include "framework/items/UserInventory.h"
#include "framework/rewards/RewardHandler.h"
#include "framework/util/StringExt.h"
#include "platform/Log.h"
#include "presentation/effects/CurrencyParticle.h"
#include "presentation/views/DialogManager.h"
#include "presentation/widgets/UIGreyEffect.h"
#include "progression/CurrencyFacade.h"
#include "progression/chests/ChestRewardDialog.h"
#include "services/analytics/TrackingController.h"

namespace gatehold {

namespace {

ChestInfoDialog* ShowChest(const ViewParams& params) {
    auto* manager = DialogManager::Ins();
    if (!manager) return nullptr;
    return dynamic_cast<ChestInfoDialog*>(manager->ShowWithParams(ChestInfoDialog::kName, params));
}

// The preview has something to show only for a random table of exactly one entry.
bool HasSinglePreview(const ItemReward& row) {
    if (row.type != ItemRewardType::Random) return false;
    const GameSettingAsset* settings = GameSettingAsset::Ins();
    // Missing settings or an unknown table also count as no preview, which hides the cell's info
    // button.
    const ItemRandomDetail* table = settings ? settings->FindItemRandom(row.contentId) : nullptr;
    return table && table->randoms.size() == 1;
}

}  // namespace

// OnWillShow reads these by position: chest, action, currency, value. The other two modes stop
// after the action, so they carry no price.
ChestInfoDialog* ChestInfoDialog::ShowAsBuy(const ChestDetail& chest, Currency& currency, int64_t value) {
    return ShowChest({chest, ChestAction::Buy, &currency, value});
}

ChestInfoDialog* ChestInfoDialog::ShowAsInfo(const ChestDetail& chest) { return ShowChest({chest, ChestAction::View}); }

ChestInfoDialog* ChestInfoDialog::ShowAsOpen(const ChestDetail& chest) { return ShowChest({chest, ChestAction::Open}); }

void ChestInfoDialog::OnCreated() {
    Dialog::OnCreated();
    // The handlers hold a Ref and test it, so a click that outlives the dialog does nothing.
    platform::Ref<ChestInfoDialog> self(this);
    if (okButton) okButton->onClick.Add([self] {
        if (self) self->Hide();
    });
    if (buyButton) buyButton->onClick.Add([self] {
        if (self) self->OnBuyClick();
    });
    if (openButton) openButton->onClick.Add([self] {
        if (self) self->OnOpenClick();
    });
}

void ChestInfoDialog::OnWillShow(const ViewParams& params) {
    Dialog::OnWillShow(params);
    // The pointer form of any_cast gives null on a wrong type instead of throwing, so a bad call
    // keeps the chest already in chest_.
    if (const auto* chest = params.empty() ? nullptr : std::any_cast<ChestDetail>(&params[0]))
        chest_ = *chest;
    else
        platform::Log::Error("ChestInfo: shown without a chest; it shows the last one");
    action_ = ParamOr<ChestAction>(params, 1, ChestAction::View);
    // The stored value is itself a pointer, so both the cast and the pointer are tested. Without a
    // currency the id becomes -1, the normal case for View and Open.
    Currency* const* currency = params.size() >= 3 ? std::any_cast<Currency*>(&params[2]) : nullptr;
    chestPrice_.chestId = chest_.id;
    chestPrice_.currencyId = currency && *currency ? (*currency)->Id() : -1;
    chestPrice_.value = ParamOr<int64_t>(params, 3, 0);
    opened_ = false;

    if (okButton) okButton->gameObject().SetActive(action_ == ChestAction::View);
    if (buyButton) buyButton->gameObject().SetActive(action_ == ChestAction::Buy);
    if (openButton) openButton->gameObject().SetActive(action_ == ChestAction::Open);
    if (rewardInfo) rewardInfo->Hide();
    UpdateUI();
}

std::vector<UIReward*> ChestInfoDialog::ItemCells() const {
    return rewardContainers ? rewardContainers->GetComponentsInChildren<UIReward>(true) : std::vector<UIReward*>{};
}

void ChestInfoDialog::UpdateUI() {
    if (nameText) nameText->SetText(chest_.displayName);
    if (chestIcon) chestIcon->sprite = chest_.icon.path;
    if (currencyReward) {
        // Only the first currency row is displayed. The cell is hidden for a chest without
        // currencies, where front() must not be called.
        currencyReward->gameObject().SetActive(!chest_.currencies.empty());
        if (!chest_.currencies.empty()) currencyReward->SetData(chest_.currencies.front());
    }
    UpdateItemCells();
    if (action_ == ChestAction::Buy && price) UpdatePrice();
}

void ChestInfoDialog::UpdateItemCells() {
    platform::Ref<ChestInfoDialog> self(this);
    itemCells_.SetList(rewardContainers.Get(), chest_.items, [self](const ItemReward& row, UIReward& cell, int index) {
        cell.SetData(row);
        // The handler keeps the index, not the row, so a click reads the item from chest_ as it is
        // at that moment.
        cell.onInfoClick = [self, index](UIReward& clicked) {
            if (self) self->OnInfoClick(static_cast<size_t>(index), clicked);
        };
        if (cell.infoButton) cell.infoButton->gameObject().SetActive(HasSinglePreview(row));
    });
}

// Takes the first case that fits: a held key, then card points, then an ordinary currency. It
// dereferences `price`, which UpdateUI checks before the call.
void ChestInfoDialog::UpdatePrice() {
    Currency* currency = chestPrice_.Currency();
    const ChestKey* key = chestPrice_.HeldKey();
    if (!currency && !key) {
        platform::Log::Error("ChestInfo: a purchase without a price currency; it cannot be bought");
        SetBuyable(false);
        return;
    }
    const bool cardPoints = currency && ChestPrice::IsCardPoints(*currency);
    if (buyText) buyText->SetText(StringExt::ToLocalized(key || cardPoints ? kOpenKey : kBuyKey));
    if (key) {
        // One key covers the whole price, so the amount needed is fixed at 1: two held keys read
        // "2/1".
        ChestPrice::ShowKey(*price, chest_.keyIcon.path, std::to_string(key->Amount()) + "/1");
        SetBuyable(true);
        return;
    }
    if (cardPoints) {
        // Holding 120 of 200 card points gives a red "120" before "/200" and a disabled button;
        // holding 200 gives a white number and an enabled one.
        const bool enough = currency->Value() >= static_cast<double>(chestPrice_.value);
        if (price->icon) {
            price->icon->sprite = currency->Icon().path;
            price->icon->gameObject().SetActive(true);
        }
        if (price->priceText) {
            price->priceText->SetText(fmt::format("<color={}>{}</color>/{}", enough ? "white" : "red",
                                                  static_cast<int64_t>(currency->Value()), chestPrice_.value));
            price->priceText->color = platform::Color::White();
        }
        SetBuyable(enough);
        return;
    }
    PriceConfig config;
    config.currencyId = currency->Id();
    config.value = chestPrice_.value;
    price->SetPrice(config);
    // Left enabled without comparing the balance: OnBuyClick tests it and offers the shortfall
    // when the user has too little.
    SetBuyable(true);
}

void ChestInfoDialog::SetBuyable(bool buyable) {
    if (!buyButton) return;
    buyButton->interactable = buyable;
    for (UIGreyEffect* grey : buyButton->gameObject().GetComponentsInChildren<UIGreyEffect>(true)) grey->SetOn(!buyable);
}

void ChestInfoDialog::OnInfoClick(size_t index, UIReward& cell) {
    // A hidden cell keeps the handler of an earlier, longer chest.
    if (!rewardInfo || index >= chest_.items.size()) return;
    // The preview is moved only once Show has accepted the item, to the position of the button
    // clicked.
    if (!rewardInfo->Show(chest_.items[index])) return;
    if (cell.infoButton) rewardInfo->gameObject().transform.SetPosition(cell.infoButton->gameObject().transform.Position());
}

void ChestInfoDialog::OnBuyClick() {
    if (action_ != ChestAction::Buy) return;
    if (chestPrice_.Affordable()) {
        DoBuyChest();
    } else if (!chestPrice_.OfferShortfall()) {
        // Card points are won in Coop, not sold: nothing to offer, and the dialog stays.
        return;
    }
    Hide();
}

// The reward dialog's continue callback calls this without passing through OnBuyClick, so the
// price is tested here too: the round before may have used up the last key or the money. False
// means nothing was taken.
bool ChestInfoDialog::DoBuyChest() {
    if (!chestPrice_.Affordable()) return false;
    Currency* currency = chestPrice_.Currency();
    ChestKey* key = chestPrice_.HeldKey();
    if (currency) TrackingController::TrackingBuyChest(*currency, chest_, chestPrice_.value, key);

    // The key or the price, the chest's contents and what the opening counts go out together:
    // a kill at any write leaves the chest bought and opened, or neither.
    LocalData::WriteTogether purchase;
    // A key pays alone: one is taken and the currency stays untouched. Without a key, a price of
    // 300 is added as -300, and the currency must be present.
    if (key) {
        key->AddAmount(-1, UnitApplyType::Single);
        if (UserInventory* inventory = UserInventory::Ins()) inventory->Save();
    } else {
        currency->AddValue(-static_cast<double>(chestPrice_.value), true, UnitApplyType::Single);
        // The bursts need the scene's particle templates; without them there is nothing to play.
        if (buyButton && CurrencyParticle::Exists()) {
            if (currency->Name() == Coin::kName) CurrencyParticle::PlayCoin(buyButton->gameObject().transform);
            if (currency->Name() == Cash::kName) CurrencyParticle::PlayCash(buyButton->gameObject().transform);
        }
    }
    platform::Ref<ChestInfoDialog> self(this);
    // If this dialog is gone when the callback runs, the rewards are still shown, but no further
    // purchase is set up. Each further round comes back through DoBuyChest and so gets its own
    // combined write.
    RewardHandler::OpenChest(chest_, 1, [self](RewardResults& results) {
        ChestRewardDialog* reward = ChestRewardDialog::ShowReward(results);
        if (!reward || !self) return;
        reward->SetContinueBuy(self->chestPrice_.Currency(), self->chest_, self->chestPrice_.value);
        reward->onContinueBuy = [self] {
            if (self) self->DoBuyChest();
        };
    });
    return true;
}

void ChestInfoDialog::OnOpenClick() {
    if (action_ != ChestAction::Open || opened_) return;
    // Set before the grant, so a second click stops at the test above until OnWillShow clears the
    // flag.
    opened_ = true;
    if (openButton) openButton->gameObject().SetActive(false);
    Hide();
    // One opening, played once by the receiver: the free grant and what it counts in one write.
    LocalData::WriteTogether opening;
    RewardHandler::OpenChest(chest_, 1, nullptr);
}

void ChestInfoDialog::MissingParts(std::vector<std::string>& missing) const {
    Need(missing, "chestIcon", chestIcon);
    Need(missing, "nameText", nameText);
    Need(missing, "buyText", buyText);
    Need(missing, "rewardContainers", rewardContainers);
    // A container that is set but holds no UIReward is reported as well, since the check on the
    // reference alone would pass it.
    if (rewardContainers && !rewardContainers->GetComponentInChildren<UIReward>(true))
        missing.emplace_back("rewardContainers (its first UIReward cell)");
    Need(missing, "currencyReward", currencyReward);
    Need(missing, "rewardInfo", rewardInfo);
    Need(missing, "okButton", okButton);
    Need(missing, "buyButton", buyButton);
    Need(missing, "openButton", openButton);
    Need(missing, "price", price);
}

}  // namespace gatehold
