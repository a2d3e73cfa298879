#pragma once
// One package card: the package's icon, title, description and reward cells, the promotion's
// badge, text and countdown while its promotion runs, and the take button. A card placed in a
// layout shows the player's record of `packageId`; a card made by a package list is bound to its
// record by the list. Taking the package grants it at once.
//
// The card keeps the record's package id, not the record: it looks the record up in UserStore
// on every refresh, so a card outliving the block (a reload, a restore) shows nothing rather
// than a record that is gone.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ObjectRef.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "presentation/views/LayoutParts.h"
#include "presentation/widgets/EventHook.h"
#include "presentation/widgets/TickHook.h"
#include "presentation/widgets/UICountDownTime.h"
#include "presentation/widgets/UIRewardDetail.h"
#include "services/IAPPackageId.h"

namespace gatehold {

class IAPPackage;
class InStorePackage;

class UIIAPPackage : public platform::Component, public LayoutParts {
    GATEHOLD_TYPE(UIIAPPackage)
public:
    // The package a card placed in a layout shows; cards made by a list ignore it.
    IAPPackageId packageId;
    platform::ObjectRef<platform::Image> icon;
    // The take button; usable only while a record is bound.
    platform::ObjectRef<platform::Button> button;
    platform::ObjectRef<platform::Text> titleText;
    platform::ObjectRef<platform::Text> descriptionText;
    platform::ObjectRef<UIRewardDetail> rewards;
    // Shown only while the record's promotion runs; each optional.
    platform::ObjectRef<platform::GameObject> promotionNode;
    platform::ObjectRef<platform::Image> promotionIcon;
    platform::ObjectRef<UICountDownTime> promotionTime;
    platform::ObjectRef<platform::Text> promotionDescription;
    // Raised with the card after its package was granted (not when the grant failed).
    std::function<void(UIIAPPackage&)> onPerformPurchase;

    template <class V>
    void Visit(V& v) {
        v("packageId", packageId);
        v("icon", icon);
        v("button", button);
        v("titleText", titleText);
        v("descriptionText", descriptionText);
        v("rewards", rewards);
        v("promotionNode", promotionNode);
        v("promotionIcon", promotionIcon);
        v("promotionTime", promotionTime);
        v("promotionDescription", promotionDescription);
    }

    void MissingParts(std::vector<std::string>& missing) const override;

    // The card template the record's package names of its own (`customCard`): its prefab's card.
    // None when the package names none, or one that builds no card (which is logged); the
    // caller's default card then shows the record.
    static UIIAPPackage* OwnTemplate(const InStorePackage* record);

    // The bound record; none before a bind, or when the store no longer holds it.
    InStorePackage* Record() const;
    // The bound record's package; none when there is no record or the asset lost the package.
    const IAPPackage* Package() const;
    // The product key the package is taken under now: the promotion key while the record's
    // promotion runs (and the package has one), else the normal key; "" without a package.
    std::string ProductId() const;

    // Binds the record and refreshes the card.
    void SetData(const InStorePackage& inStorePackage);
    // Refreshes the card from its record: without one the take button is not interactable, the
    // promotion is hidden and nothing else changes.
    void UpdateUI();
    // The take button: grants the package under ProductId in one write with everything the
    // grant changes, then raises onPerformPurchase.
    virtual void OnPurchaseClicked();

protected:
    void OnCreated() override;
    void OnEnable() override;
    void Start() override;
    void OnDestroy() override;

private:
    // Each tick of a promotion: the countdown restarted from the time left, and the whole card
    // refreshed once the promotion is over.
    void OnPromotionTick();
    // Seconds from now until the record's promotion ends (0 once it has).
    float PromotionSecondsLeft(const InStorePackage& record) const;
    void StopTick();

    // The bound record's package id; 0 (no package has it) before a bind.
    int32_t boundPackageId_ = 0;
    bool bound_ = false;
    TickHook tick_;
    EventHook<&platform::Button::onClick> click_;
};

}  // namespace gatehold
