#pragma once
// One card of the deck bar: the hero of one deck entry of the local board with its buy button
// and price, its level and the level-up button with its price. Bound to an entry by its hero
// type (the entry itself is looked up on the board at each redraw, so a new match's deck never
// leaves the card pointing at the last one's), it follows "Gold" and "Slot" while bound and
// enabled.
#include <cstdint>
#include <string>
#include <vector>

#include "battle/views/BrokerWidget.h"
#include "platform/engine/DelayedCall.h"
#include "platform/engine/ObjectRef.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "presentation/views/LayoutParts.h"

namespace gatehold {

class HeroData;

class UIIngameHero : public BrokerWidget, public LayoutParts {
    GATEHOLD_TYPE(UIIngameHero)
public:
    // Seconds the level-up button rests after a press.
    static constexpr double kLevelUpRest = 1.5;

    platform::ObjectRef<platform::Image> border;
    platform::ObjectRef<platform::Image> image;
    platform::ObjectRef<platform::Text> levelText;
    platform::ObjectRef<platform::Text> buyCostText;
    platform::ObjectRef<platform::Text> levelUpCostText;
    platform::ObjectRef<platform::Button> levelUpButton;

    template <class V>
    void Visit(V& v) {
        v("border", border);
        v("image", image);
        v("levelText", levelText);
        v("buyCostText", buyCostText);
        v("levelUpCostText", levelUpCostText);
        v("levelUpButton", levelUpButton);
    }

    bool EnoughMoneyLvlUp = false;

    // Binds the card to the deck entry of `heroData`'s type and follows "Gold" and "Slot".
    void SetData(const HeroData& heroData);
    // Unbound: follows nothing (a card without a deck entry).
    void Unbind();
    int32_t HeroDetailId() const { return heroDetailId_; }
    // The bound entry on the local board; none when unbound or the board has no such entry.
    HeroData* BoundData() const;
    // The first button among the card's children.
    platform::Button* BuyButton();
    // What the level-up button does.
    void OnLevelUpClicked();
    // Stops a pending re-enable of the level-up button (a new binding, the end of a match).
    void CancelLevelUpRest();
    // A card shows its hero, its level and both prices, and levels up through its own button.
    void MissingParts(std::vector<std::string>& missing) const override;

protected:
    void OnCreated() override;
    void OnDisable() override;
    const Scopes& ObservedScopes() const override;
    void Redraw(GameManager& manager, const Scopes& scopes) override;

private:
    void OnBuyClicked();

    int32_t heroDetailId_ = 0;
    bool bound_ = false;
    bool buyFound_ = false;
    platform::Ref<platform::Button> buy_;
    platform::DelayHandle rest_;
};

}  // namespace gatehold
