#pragma once
// The settings asset of every configured timer.
#include <cstdint>
#include <string>
#include <vector>

#include "framework/boot/SingletonScriptObject.h"
#include "framework/time/TimerConfig.h"

namespace gatehold {

class TimerSetting : public SingletonScriptObject<TimerSetting> {
    GATEHOLD_ASSET(TimerSetting)
public:
    std::vector<TimerConfig> timers;

    // The first row with that id or exact name; none when there is no such row.
    const TimerConfig* Find(int32_t id) const;
    const TimerConfig* FindByName(const std::string& name) const;

    // Logs Validate's problems at load; keeps every row.
    void Init() const;
    // Rows that can never be found or that would run backwards.
    std::vector<std::string> Validate() const;

    template <class V>
    void Visit(V& v) {
        v("timers", timers);
    }
};

}  // namespace gatehold
