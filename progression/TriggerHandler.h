#pragma once

namespace gatehold {

// The names of the one-shot popup triggers (TriggerManager).
class TriggerHandler {
public:
    TriggerHandler() = delete;

    static constexpr const char* kShowRating = "Show Rating";
};

}  // namespace gatehold
