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

    // Reports rows that can never be found or that would run backwards; keeps them all.
    void Init() const;

    template <class V>
    void Visit(V& v) {
        v("timers", timers);
    }
};

}  // namespace gatehold
