#pragma once

namespace gatehold {

// The names of the one-shot popup triggers (TriggerManager).
class TriggerHandler {
public:
    TriggerHandler() = delete;

    static constexpr const char* kFirstDayLogin = "First Day Login";
    static constexpr const char* kNewValuePack = "New Value Pack";
    static constexpr const char* kRankUpdate = "Rank Update";
    static constexpr const char* kCurrencyGift = "Currency Gift";
    static constexpr const char* kDailyBattlePassGift = "Daily Battle Pass Gift";
    static constexpr const char* kShowRating = "Show Rating";
};

}  // namespace gatehold
