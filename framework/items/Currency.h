#pragma once
// One currency balance of the player. The current balance is held and saved only as ciphertext
// ("safeValue"), and it never goes below 0. The balance before the last change ("lastValue") is
// kept and saved in plain form, as the save format has it, so a reader of memory or of the save
// file can see that earlier amount.
#include <cstdint>
#include <string>

#include "framework/data/IObserver.h"
#include "framework/values/SafeDouble.h"
#include "framework/util/SpriteRef.h"
#include "framework/values/UnitApplyType.h"

namespace gatehold {

class CurrencyDefinition;
class UserCurrency;

class Currency {
public:
    // For the save reader, which fills the members in.
    Currency() = default;
    // A new balance of the definition's initial value.
    explicit Currency(const CurrencyDefinition& definition);
    // A copy would mark and notify the block of the original.
    Currency(const Currency&) = delete;
    Currency& operator=(const Currency&) = delete;
    Currency(Currency&&) = default;
    Currency& operator=(Currency&&) = default;
    ~Currency() = default;

    // The definition of `id` in the root definitions asset, looked up on every call: the asset
    // can be reloaded, and a kept pointer would go on answering with the old one. None when the
    // definition is gone.
    const CurrencyDefinition* Config() const;
    int32_t Id() const { return id; }
    // The definition's name; the name saved with the balance when the definition is gone.
    std::string Name() const;
    // None when the definition is gone.
    SpriteRef Icon() const;
    // The saved name: the scope its observers are registered and notified under.
    std::string ToString() const { return name; }

    // Throws SafeValueError when the saved ciphertext does not decrypt.
    double Value() const;
    double LastValue() const { return lastValue; }
    double DiffFromLastValue() const { return Value() - lastValue; }

    // The balance becomes max(0, value) and the block is marked dirty; `lastValue` and the
    // hooks are left alone. With `saveAndNotify` the observers hear of it and the block is
    // written at once; without, both wait for the block's next notification and save.
    void SetValue(double value, bool saveAndNotify);
    // Nothing at all for 0 (or NaN). Otherwise `lastValue` = the old balance, the balance =
    // max(0, old + addedValue), the block is marked dirty, and the block's onCurrencyUsed or
    // onCurrencyAdded hook hears of a fall or a rise (neither when the balance stayed the same,
    // as when spending from 0). Then as SetValue.
    void AddValue(double addedValue, bool saveAndNotify, UnitApplyType applyType);
    // The balance as the general number format writes it: up to 15 significant digits, "." as
    // the decimal point, no trailing ".0".
    std::string ValueString() const;

    // Registers the observer on the block under this currency's name and calls it once at once.
    void Subscibe(IObserver* observer, bool first = false);
    // Takes the observer off every scope of the block.
    void Unsubcribe(IObserver* observer);
    // Notifies this currency's name on the block.
    void Notify();

    template <class V>
    void Visit(V& v) {
        v("id", id);
        v("name", name);
        v("safeValue", safeValue);
        v("lastValue", lastValue);
    }

private:
    friend class UserCurrency;

    void SaveAndNotify();

    int32_t id = 0;
    std::string name;
    SafeDouble safeValue;
    double lastValue = 0;
    // The block that keeps this balance; none for a balance on its own, which then marks,
    // raises and notifies nothing.
    UserCurrency* owner_ = nullptr;
};

}  // namespace gatehold
