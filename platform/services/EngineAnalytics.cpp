/*
 * Turns item, ad and custom events into JSON parameters and hands each to AnalyticsLog::Append as
 * one line under kBackend. No state is kept here, so the calls need no order among themselves.
 */
#include "platform/services/EngineAnalytics.h"

namespace gatehold::platform {

namespace {
// Each inner pair starts with a string, which is what makes nlohmann build an object here and not
// an array. The amount widens from float to double, so 0.1f is written as 0.10000000149011612.
nlohmann::ordered_json ItemJson(const EngineItemEvent& item) {
    return {{"currencyType", item.currencyType}, {"transactionContext", item.transactionContext},
            {"amount", item.amount},             {"itemId", item.itemId},
            {"itemType", item.itemType},         {"level", item.level}};
}
nlohmann::ordered_json AdJson(bool rewarded, int networkCode, const std::string& placement) {
    return {{"rewarded", rewarded}, {"network", networkCode}, {"placement", placement}};
}
}  // namespace

void EngineAnalytics::CustomEvent(const std::string& name, const AnalyticsParams& params) {
    AnalyticsLog::Append(kBackend, name, ToJson(params));
}
void EngineAnalytics::ItemAcquired(const EngineItemEvent& item) { AnalyticsLog::Append(kBackend, "item_acquired", ItemJson(item)); }
void EngineAnalytics::ItemSpent(const EngineItemEvent& item) { AnalyticsLog::Append(kBackend, "item_spent", ItemJson(item)); }
void EngineAnalytics::AdStart(bool rewarded, int networkCode, const std::string& placement) {
    AnalyticsLog::Append(kBackend, "ad_start", AdJson(rewarded, networkCode, placement));
}
void EngineAnalytics::AdComplete(bool rewarded, int networkCode, const std::string& placement) {
    AnalyticsLog::Append(kBackend, "ad_complete", AdJson(rewarded, networkCode, placement));
}

}  // namespace gatehold::platform
