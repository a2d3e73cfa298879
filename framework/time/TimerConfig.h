#pragma once
// One authored timer: its keys and how long it runs.
#include <cstdint>
#include <limits>
#include <string>
#include <utility>

#include "platform/Random.h"

namespace gatehold {

struct TimerConfig {
    int32_t id = 0;
    // The second key, compared exactly.
    std::string name;
    // Seconds that Start without an argument runs for.
    int64_t duration = 20;
    bool autoActive = true;
    // Whether Start on a running timer extends it.
    bool expandable = false;
    // Seconds; the timer widget's cap on an expandable timer's remaining time. The timer
    // itself never applies it.
    int64_t maxDuration = 0;

    // Rows read from the settings asset bring their own id, and drawing one here would move the
    // game's random stream every time the asset loads.
    TimerConfig() = default;
    // A new row gets a fresh key.
    explicit TimerConfig(std::string timerName)
        : id(platform::Random::Default().Range(0, std::numeric_limits<int32_t>::max())), name(std::move(timerName)) {}

    template <class V>
    void Visit(V& v) {
        v("id", id);
        v("name", name);
        v("duration", duration);
        v("autoActive", autoActive);
        v("expandable", expandable);
        v("maxDuration", maxDuration);
    }
};

}  // namespace gatehold
