#pragma once
// What the services left in a data folder, printed readably (the analytics events and the
// scheduled notifications), and the readable forms of times, names and bundles every listing
// shares.
#include <cstdint>
#include <ostream>
#include <string>

#include "platform/DateTime.h"

namespace gatehold {
class RewardDetail;
}

namespace gatehold::app {

struct ServiceStateOptions {
    std::string dataFolder;
    int64_t count = 10;
};

// `gatehold analytics tail`: the last `count` events of analytics.jsonl, oldest first.
int AnalyticsTail(const ServiceStateOptions& options, std::ostream& out, std::ostream& err);
// `gatehold notifications list`: every scheduled notification by due time.
int NotificationsList(const ServiceStateOptions& options, std::ostream& out, std::ostream& err);

// "2026-03-14 20:00:00", fractions of a second dropped.
std::string ReadableTime(const platform::DateTime& time);
// The text between double quotes, as the listings name things.
std::string Quoted(const std::string& text);
// A bundle's rows as the listings show them: "200 Coin, 1 Oak Chest"; "nothing" for an empty
// bundle.
std::string BundleText(const RewardDetail& reward);
// "in 14:00:00", "in 6.14:00:00" from the current clock's local now; "due" once it has passed.
std::string TimeUntil(const platform::DateTime& time);

}  // namespace gatehold::app
