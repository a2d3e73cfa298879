/*
 * Keeps the time of a shop's next rotation and compares it with the local wall clock, reading from
 * the authored detail whether and how often the shop rotates. UserShop asks CanRefresh before a
 * rebuild and calls UpdateRefreshTime after it.
 */
#include "progression/shops/Shop.h"

#include <algorithm>

#include "platform/WallClock.h"
#include "progression/shops/ShopAsset.h"

namespace gatehold {

// A rotating shop first created at 09:00 gets 00:00 of that day, which CanRefresh finds already
// past.
Shop::Shop(const ShopDetail& detail)
    : GroupObject(detail), nextRefreshTime(platform::WallClock::Current()->LocalToday()) {}

const ShopDetail* Shop::GetDetail() const {
    const ShopAsset* asset = ShopAsset::Ins();
    return asset ? asset->FindShop(groupId) : nullptr;
}

ShopType Shop::Type() const {
    const ShopDetail* detail = Detail();
    return detail ? detail->type : ShopType::List;
}

double Shop::LastSeconds() const { return (nextRefreshTime - platform::WallClock::Current()->LocalNow()).TotalSeconds(); }

bool Shop::RefreshEnabled() const {
    const ShopDetail* detail = Detail();
    return detail && detail->refreshConfig.enabled;
}

bool Shop::CanRefresh() const { return RefreshEnabled() && nextRefreshTime < platform::WallClock::Current()->LocalNow(); }

void Shop::UpdateRefreshTime() {
    const ShopDetail* detail = Detail();
    if (!detail || !detail->refreshConfig.enabled) return;
    const platform::DateTime now = platform::WallClock::Current()->LocalNow();
    // A hand-edited period could reach past the calendar's end; the refresh then stops there.
    const int64_t span = static_cast<int64_t>(std::max(1, detail->refreshConfig.period)) * platform::kTicksPerMinute;
    // Subtracting the span from the maximum avoids an overflow in the comparison. At 10:00 a
    // period of 30 gives 10:30, counted from now and not from the time that was missed.
    const int64_t ticks = now.Ticks() > platform::DateTime::kMaxTicks - span ? platform::DateTime::kMaxTicks : now.Ticks() + span;
    nextRefreshTime = platform::DateTime(ticks, platform::DateTimeKind::Local);
}

}  // namespace gatehold
