#pragma once
// A currency balance that follows the player's currency while it is enabled.
#include <array>
#include <cstdint>
#include <utility>

#include "framework/items/CurrencyId.h"
#include "framework/data/IObserver.h"
#include "platform/JsonTypes.h"
#include "platform/engine/Component.h"
#include "platform/engine/ObjectRef.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "presentation/widgets/BlockSubscription.h"

namespace gatehold {

class Currency;

class UICurrency : public platform::Component, public IObserver {
    GATEHOLD_TYPE(UICurrency)
public:
    // Stored with the layout; the widget itself does not use it.
    enum class CurrencyAlignment : int32_t { Right = 0, Left = 1 };

    CurrencyId currencyId;
    // The digit budget of the short number text.
    int32_t digit = 8;
    platform::ObjectRef<platform::Image> icon;
    platform::ObjectRef<platform::Text> valueText;
    CurrencyAlignment alignment = CurrencyAlignment::Left;

    template <class V>
    void Visit(V& v) {
        v("currencyId", currencyId);
        v("digit", digit);
        v("icon", icon);
        v("valueText", valueText);
        v("alignment", alignment);
    }

    // The player's balance of `currencyId`; none when there is none (or no currency block).
    Currency* GetCurrency() const;

    void OnNotify(IObservable* data, const Scopes& scopes) override;
    // The icon and the balance now.
    virtual void UpdateUI();
    // The balance before its last change.
    virtual void ShowLastValue();
    // The display between the last value and the balance, `percent` of the way (the reward
    // fly-in counts it up as its icons arrive); never below 0.
    virtual void ShowLastValueWithPercent(float percent);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    void ShowValue(double value);

private:
    BlockSubscription subscription_;
};

}  // namespace gatehold

namespace gatehold::platform {
template <>
struct EnumNames<gatehold::UICurrency::CurrencyAlignment> {
    static constexpr bool kNamed = true;
    static constexpr std::array<std::pair<gatehold::UICurrency::CurrencyAlignment, const char*>, 2> kValues{
        {{gatehold::UICurrency::CurrencyAlignment::Right, "Right"}, {gatehold::UICurrency::CurrencyAlignment::Left, "Left"}}};
};
}  // namespace gatehold::platform
