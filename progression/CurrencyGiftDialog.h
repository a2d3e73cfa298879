#pragma once
// "CurrencyGift": a small gift of coins or cash, each kind capped per day, granted once the
// player has watched a rewarded video. The receive button of the layout calls DoReceive.
#include <cstdint>
#include <string>

#include "platform/engine/ObjectRef.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "presentation/views/Dialog.h"

namespace gatehold {

class Currency;

class CurrencyGiftDialog : public Dialog {
    GATEHOLD_TYPE(CurrencyGiftDialog)
public:
    static constexpr const char* kName = "CurrencyGift";

    platform::ObjectRef<platform::Image> icon;
    // Sprite names: the coin picture and the diamond picture.
    std::string coinImage;
    std::string diamondImage;
    platform::ObjectRef<platform::Text> valueText;
    // The gift of this showing.
    Currency* currency = nullptr;
    int32_t value = 0;

    template <class V>
    void Visit(V& v) {
        Dialog::Visit(v);
        v("icon", icon);
        v("coinImage", coinImage);
        v("diamondImage", diamondImage);
        v("valueText", valueText);
    }

    // Picks the gift and opens the dialog with it; none when both daily caps are reached (or no
    // dialog was shown).
    static CurrencyGiftDialog* Show();
    // The choice and the amounts, by the gift rule: the record, or none with `value` 0.
    static Currency* RandomCurrency(int32_t& value);
    static Currency* ReturnCoin(int32_t& value);
    static Currency* ReturnCash(int32_t& value);

    // Starts the rewarded video; a watched one grants the gift and closes the dialog, anything
    // else leaves it open and changes nothing.
    void DoReceive();

    // The parameters are the currency record and the amount.
    void OnWillShow(const ViewParams& params) override;
    void OnWillHide() override;

private:
    void Receive();
    // The record the gift names, looked up again: none once the currency block has no such
    // record any more.
    Currency* GiftCurrency() const;
    int32_t currencyId_ = 0;
};

}  // namespace gatehold
