#pragma once
// The player's record of one shop: when its offer is next due for a rotation.
#include <cstdint>

#include "framework/data/GroupObject.h"
#include "platform/DateTime.h"
#include "progression/shops/ShopDetail.h"

namespace gatehold {

class Shop : public GroupObject<ShopDetail> {
public:
    // For the save reader, which fills the members in.
    Shop() = default;
    // Due at once: local midnight of today.
    explicit Shop(const ShopDetail& detail);

    const ShopDetail* GetDetail() const override;

    // List when the detail is gone.
    ShopType Type() const;
    int32_t ShopId() const { return groupId; }
    platform::DateTime NextRefreshTime() const { return nextRefreshTime; }
    // Seconds from now to the next refresh; negative once it has passed.
    double LastSeconds() const;
    bool RefreshEnabled() const;
    // Rotating, and the refresh time strictly before now.
    bool CanRefresh() const;

    // A rotating shop is next due `period` minutes from now; a permanent one keeps its time.
    void UpdateRefreshTime();
    void SetNextRefreshTime(platform::DateTime time) { nextRefreshTime = time; }

    template <class V>
    void Visit(V& v) {
        GroupObject::Visit(v);
        v("nextRefreshTime", nextRefreshTime);
    }

private:
    platform::DateTime nextRefreshTime;
};

}  // namespace gatehold
