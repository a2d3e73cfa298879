/*
 * Looks up timer rows by id or name with a linear scan and reports bad rows at load. Init logs
 * what Validate returns and changes nothing, so flagged rows stay in use.
 */
#include "framework/time/TimerSetting.h"

#include <set>

#include "platform/Log.h"

namespace gatehold {

// The pointer leads into the timers vector, so adding or removing rows can invalidate it.
const TimerConfig* TimerSetting::Find(int32_t id) const {
    for (const TimerConfig& row : timers)
        if (row.id == id) return &row;
    return nullptr;
}

const TimerConfig* TimerSetting::FindByName(const std::string& name) const {
    for (const TimerConfig& row : timers)
        if (row.name == name) return &row;
    return nullptr;
}

void TimerSetting::Init() const {
    for (const std::string& problem : Validate()) platform::Log::Error(problem);
}

std::vector<std::string> TimerSetting::Validate() const {
    std::vector<std::string> problems;
    const std::string where = ResourcePath() + ".json";
    std::set<int32_t> ids;
    std::set<std::string> names;
    // Rows with ids 7, 3, 7 give one id problem, for index 2. The tests are independent, so one
    // row can add several problems. A duration of zero passes.
    for (size_t i = 0; i < timers.size(); ++i) {
        const TimerConfig& row = timers[i];
        const std::string at = where + ": timers[" + std::to_string(i) + "] \"" + row.name + "\"";
        // Look-ups take the first match, so a later row with the same key is unreachable.
        if (!ids.insert(row.id).second)
            problems.push_back(at + ": id " + std::to_string(row.id) + " is already used by an earlier row");
        if (!names.insert(row.name).second) problems.push_back(at + ": the name is already used by an earlier row");
        if (row.duration < 0) problems.push_back(at + ": duration " + std::to_string(row.duration) + " is negative");
        if (row.maxDuration < 0)
            problems.push_back(at + ": maxDuration " + std::to_string(row.maxDuration) + " is negative");
    }
    return problems;
}

}  // namespace gatehold
