#pragma once
// When the local reminders go out and what they say.
#include <cstdint>
#include <string>
#include <vector>

namespace gatehold {

struct PushNotificationConfig {
    // Local hour of the morning reminder; the evening one is twelve hours later.
    int32_t hourToPush = 8;
    // Two-reminder steps after the same-day ones.
    int32_t days = 7;
    // Spacing of the steps, in milliseconds.
    int32_t interval = 43'200'000;
    // One is drawn for each reminder; none disables them.
    std::vector<std::string> contents;
    // The highest reminder id; ids above it are not sent.
    int32_t maxPush = 14;

    template <class V>
    void Visit(V& v) {
        v("hourToPush", hourToPush);
        v("days", days);
        v("interval", interval);
        v("contents", contents);
        v("maxPush", maxPush);
    }
};

}  // namespace gatehold
