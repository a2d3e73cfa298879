#pragma once
// The player's timers, one per configured timer, kept across runs.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/data/LocalData.h"
#include "framework/time/Timer.h"

namespace gatehold {

class UserTimer : public UserDataBlock<UserTimer> {
    GATEHOLD_BLOCK(UserTimer)
public:
    UserTimer() = default;
    // Its timers point back at it to mark it dirty.
    UserTimer(const UserTimer&) = delete;
    UserTimer& operator=(const UserTimer&) = delete;

    // The timer of that id, made from its config and appended when there is none yet; none
    // when no config has that id. Timers stay where they are for the life of the block.
    Timer* FindOrCreate(int32_t timerId);
    // The same for the config of that exact name.
    Timer* FindOrCreate(const std::string& name);

    // In order of creation, including saved timers whose config row is gone.
    const std::vector<std::unique_ptr<Timer>>& Timers() const { return timers; }

    // Makes every configured timer exist, without marking the block dirty.
    void OnLoad() override;
    std::vector<std::string> MissingAssets() const override;

    template <class V>
    void Visit(V& v) {
        v("timers", timers);
    }

private:
    // Pointers, so that the timers handed out survive later appends.
    std::vector<std::unique_ptr<Timer>> timers;
};

}  // namespace gatehold
