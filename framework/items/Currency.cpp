/*
 * Keeps one currency balance and reports its changes through the owning block. A change is stored
 * and the block marked dirty before hooks or observers run, and saving comes last. Without an
 * owner the balance still changes, but nothing is marked, raised or saved.
 */
#include "framework/items/Currency.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "framework/items/CurrencyDefinition.h"
#include "framework/definitions/GameDefinitionAsset.h"
#include "framework/items/UserCurrency.h"

namespace gatehold {

namespace {

// max(0, value), with NaN counted as 0: a balance that is not a number could never be spent.
double Floor(double value) { return value > 0 ? value : 0; }

}  // namespace

// Both values start equal, so a new balance shows a difference of 0 from its last value.
Currency::Currency(const CurrencyDefinition& definition)
    : id(definition.id), name(definition.name), safeValue(definition.initialValue), lastValue(definition.initialValue) {}

const CurrencyDefinition* Currency::Config() const {
    const GameDefinitionAsset* asset = GameDefinitionAsset::Ins();
    return asset ? asset->FindCurrency(id) : nullptr;
}

std::string Currency::Name() const {
    const CurrencyDefinition* config = Config();
    return config ? config->name : name;
}

SpriteRef Currency::Icon() const {
    const CurrencyDefinition* config = Config();
    return config ? config->icon : SpriteRef{};
}

double Currency::Value() const { return safeValue.Value(); }

void Currency::SetValue(double value, bool saveAndNotify) {
    safeValue.SetValue(Floor(value));
    if (owner_) owner_->dirty = true;
    if (saveAndNotify) SaveAndNotify();
}

void Currency::AddValue(double addedValue, bool saveAndNotify, UnitApplyType applyType) {
    // A NaN let through would make the sum NaN, which Floor turns into 0, wiping the balance.
    if (addedValue == 0 || std::isnan(addedValue)) return;
    const double before = Value();
    const double after = Floor(before + addedValue);
    safeValue.SetValue(after);
    // Set before the hooks run, so a hook can read the change from DiffFromLastValue. With a
    // balance of 30 and -50 added, the new balance is 0, lastValue is 30 and the difference is
    // -30, not -50.
    lastValue = before;
    if (!owner_) return;
    owner_->dirty = true;
    // Compares the balances rather than the sign of addedValue, so a spend that Floor cancels
    // entirely raises no hook.
    if (lastValue > after) {
        if (owner_->onCurrencyUsed) owner_->onCurrencyUsed(*this, applyType);
    } else if (lastValue < after) {
        if (owner_->onCurrencyAdded) owner_->onCurrencyAdded(*this, applyType);
    }
    if (saveAndNotify) SaveAndNotify();
}

std::string Currency::ValueString() const {
    const double value = Value();
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    char buffer[64];
    // to_chars rather than printf: the text must not follow the process's locale.
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 15);
    // to_chars writes no terminating zero, so the end of the text comes from the returned pointer.
    // A value of 1e20 is written as "1e+20" and becomes "1E+20" below.
    std::string text(buffer, written.ptr);
    std::replace(text.begin(), text.end(), 'e', 'E');
    return text;
}

void Currency::SaveAndNotify() {
    if (!owner_) return;
    // Observers first, so that what they show is what is then written.
    Notify();
    owner_->Save();
}

void Currency::Subscibe(IObserver* observer, bool first) {
    // Uses the saved name, as Notify does, rather than Name(), so renaming the definition does not
    // part observers from their notifications.
    if (owner_) owner_->Subcribe(observer, first, {name});
}

void Currency::Unsubcribe(IObserver* observer) {
    if (owner_) owner_->Unsubcribe(observer);
}

void Currency::Notify() {
    if (owner_) owner_->Notify({name});
}

}  // namespace gatehold
