#pragma once
// The three currencies by name, so that no caller looks a currency up itself: Coin (earned in
// matches, spent in shops, on upgrades and skins), Cash (the premium currency, shown as
// diamonds) and CardBox (the card points of Coop matches). The name is both the record's name in
// UserCurrency and the scope its changes are notified under.
#include "framework/data/IObserver.h"
#include "framework/items/Currency.h"
#include "framework/items/UserCurrency.h"
#include "framework/values/UnitApplyType.h"

namespace gatehold {

template <class Facade>
class CurrencyFacade {
public:
    CurrencyFacade() = delete;

    // The record in the currency block; none when the block has no such record (or there is
    // no block).
    static gatehold::Currency* Currency() {
        UserCurrency* block = UserCurrency::Ins();
        return block ? block->Get(Facade::kName) : nullptr;
    }
    // The balance; 0 without a record.
    static double Value() {
        const gatehold::Currency* record = Currency();
        return record ? record->Value() : 0;
    }
    // A negative value spends; 0 changes nothing; the balance never goes below 0. With
    // `saveAndNotify` the block is written and the currency's observers hear of it.
    static void AddValue(double value, bool saveAndNotify) {
        if (gatehold::Currency* record = Currency()) record->AddValue(value, saveAndNotify, UnitApplyType::Single);
    }
    // Registers the observer under the currency's scope alone (at the front with `first`) and
    // calls it once at once; nothing without a block.
    static void Subscibe(IObserver* observer, bool first = false) {
        if (UserCurrency* block = UserCurrency::Ins()) block->Subcribe(observer, first, {Facade::kName});
    }
    // Takes the observer off every scope of the block; nothing without a block.
    static void Unsubcribe(IObserver* observer) {
        if (UserCurrency* block = UserCurrency::Ins()) block->Unsubcribe(observer);
    }
};

class Coin : public CurrencyFacade<Coin> {
public:
    static constexpr const char* kName = "Coin";
};

class Cash : public CurrencyFacade<Cash> {
public:
    static constexpr const char* kName = "Cash";
};

class CardBox : public CurrencyFacade<CardBox> {
public:
    static constexpr const char* kName = "CardBox";
};

}  // namespace gatehold
