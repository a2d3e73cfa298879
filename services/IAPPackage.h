#pragma once
// A package the game offers outside its coin and diamond shops: a currency pack, a rank's value
// pack, ad removal, VIP membership, the paid battle-pass track. It is defined here once; the
// player's side of it is a record in UserStore, and taking it grants `reward`.
#include <cstdint>
#include <string>
#include <utility>

#include "framework/definitions/BaseData.h"
#include "framework/rewards/RewardDetail.h"
#include "framework/util/SpriteRef.h"
#include "framework/util/TemplateRef.h"

namespace gatehold {

class IAPPackage : public BaseData {
public:
    int32_t groupId = 0;
    // The store's product key the package is taken under. A key containing "cash" marks a
    // currency pack, which gets its own confirmation.
    std::string productId = "com.package1";
    std::string description;
    SpriteRef icon;
    // The package gets a record whenever UserStore loads without one.
    bool activeOnLoad = true;
    // The product key while a promotion runs; empty: none.
    std::string promoteProductId;
    // Minutes.
    int32_t promoteDuration = 300;
    // Activation starts a promotion of `promoteDuration` minutes.
    bool promoteOnActive = false;
    std::string promotionTitle;
    std::string promotionDescription;
    SpriteRef promotionIcon;
    // The package's own card (a UIIAPPackage prefab); none: the list's default card.
    TemplateRef customCard;
    // What taking the package grants.
    RewardDetail reward;
    // The package's id in analytics.
    std::string trackingId;

    IAPPackage() = default;
    // An authored package of that group; draws its id.
    IAPPackage(int32_t group, std::string packageName) : BaseData(std::move(packageName)), groupId(group) {}

    template <class V>
    void Visit(V& v) {
        BaseData::Visit(v);
        v("groupId", groupId);
        v("productId", productId);
        v("description", description);
        v("icon", icon.path);
        v("activeOnLoad", activeOnLoad);
        v("promoteProductId", promoteProductId);
        v("promoteDuration", promoteDuration);
        v("promoteOnActive", promoteOnActive);
        v("promotionTitle", promotionTitle);
        v("promotionDescription", promotionDescription);
        v("promotionIcon", promotionIcon.path);
        v("customCard", customCard.path);
        v("reward", reward);
        v("trackingId", trackingId);
    }
};

}  // namespace gatehold
