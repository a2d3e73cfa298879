/*
 * Decides on one interstitial request from a snapshot of remote values and the state the caller
 * passes in. Check goes through force, level and then mode, and the first rule that settles the
 * matter supplies the reason text. It keeps no state of its own: the skip counter belongs to the
 * caller, who must pass the same variable each time for the count to build up.
 */
#include "services/ads/AdsPacing.h"

#include <charconv>
#include <cstdio>

#include "services/config/RemoteConfigManager.h"

namespace gatehold {

namespace {
std::string SecondsText(double seconds) {
    char text[48];
    std::snprintf(text, sizeof text, "%.2f", seconds);
    return text;
}
}  // namespace

AdsPacingValues AdsPacingValues::Read() {
    AdsPacingValues v;
    v.minLevel = RemoteConfigManager::GetConfigInt(RemoteConfigManager::FREE_INTER_LEVEL);
    v.type = RemoteConfigManager::GetConfigInt(RemoteConfigManager::FREE_INTER_TYPE);
    v.interval = RemoteConfigManager::GetConfigInt(RemoteConfigManager::FREE_INTER_TIME);
    v.freeCount = RemoteConfigManager::GetConfigInt(RemoteConfigManager::FREE_INTER_CNT);
    return v;
}

AdsPacingDecision AdsPacing::Check(bool force, const std::string& thisGameLevel, const AdsPacingValues& values,
                                   const platform::DateTime& lastShowInter, const platform::DateTime& nowUtc,
                                   bool showedRewardThisMatch, int32_t& freePass) {
    // Comes before every other rule, so a forced show neither needs a level nor touches the skip
    // counter.
    if (force) return {true, "forced"};
    // The game passes "0"; a level text that is no number counts as 0.
    int64_t level = 0;
    const char* end = thisGameLevel.data() + thisGameLevel.size();
    // The whole text must be digits with an optional minus: "12a" counts as 0, not 12. An empty or
    // overflowing text also leaves 0.
    if (std::from_chars(thisGameLevel.data(), end, level).ptr != end) level = 0;
    if (level < values.minLevel)
        return {false, "level " + std::to_string(level) + " is below free_inter_level " + std::to_string(values.minLevel)};
    // With an interval of 15, exactly 15 seconds is refused and 15.01 is allowed. Before the first
    // interstitial the span counts from the minimum date, so it exceeds any ordinary interval.
    if (values.type == 2) {
        const double since = (nowUtc - lastShowInter).TotalSeconds();
        const std::string figures = "mode 2: " + (lastShowInter == platform::DateTime::MinValue()
                                                      ? std::string("no interstitial yet")
                                                      : SecondsText(since) + " s since the last") +
                                    ", more than " + std::to_string(values.interval) + " needed";
        // Strictly later: the last one plus the interval must lie before now.
        // (Compared as spans: a huge remote interval must not overflow the calendar.)
        const bool allowed = since > static_cast<double>(values.interval);
        return {allowed, figures};
    }
    if (values.type != 1) return {false, "mode " + std::to_string(values.type) + " shows none"};
    if (!showedRewardThisMatch) return {true, "mode 1: no rewarded ad this match"};
    // With freeCount 2 and a counter at 0, two requests are refused, raising it to 1 and 2, and
    // the third is allowed. Nothing here resets the counter. The built-in -1 allows at once, as 0
    // is already above it.
    if (freePass >= values.freeCount)
        return {true, "mode 1: skip counter " + std::to_string(freePass) + " reached free_inter_cnt " + std::to_string(values.freeCount)};
    // Built before the increment, so the text shows the count that was compared.
    const std::string reason =
        "mode 1: rewarded ad this match, skip counter " + std::to_string(freePass) + " below free_inter_cnt " + std::to_string(values.freeCount);
    ++freePass;
    return {false, reason};
}

}  // namespace gatehold
