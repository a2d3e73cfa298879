/*
 * Keeps one process-wide clock behind a mutex and works out local days from its UTC time and
 * offset. A clock supplies only those two values; local now, today and the next midnight follow
 * from them, each built on the one before. The system clock reads the platform for both, while the
 * fake one holds them in atomics that change only through its own calls.
 */
#include "platform/WallClock.h"

#include <chrono>
#include <ctime>
#include <mutex>

namespace gatehold::platform {
namespace {

struct CurrentClock {
    std::mutex mutex;
    std::shared_ptr<WallClock> clock = std::make_shared<FakeWallClock>();
};

CurrentClock& Slot() {
    static CurrentClock slot;
    return slot;
}

}  // namespace

DateTime WallClock::LocalNow() const {
    return UtcNow().ToLocalTime(LocalOffset());
}

DateTime WallClock::LocalToday() const { return LocalNow().Date(); }

DateTime WallClock::NextLocalMidnight() const { return LocalToday().AddTicks(kTicksPerDay); }

// The shared pointer is copied under the lock, so a caller's clock stays alive even if another
// thread replaces it meanwhile.
std::shared_ptr<WallClock> WallClock::Current() {
    auto& slot = Slot();
    std::lock_guard lock(slot.mutex);
    return slot.clock;
}

void WallClock::SetCurrent(std::shared_ptr<WallClock> clock) {
    if (!clock) clock = std::make_shared<FakeWallClock>();
    auto& slot = Slot();
    std::lock_guard lock(slot.mutex);
    slot.clock = std::move(clock);
}

void WallClock::ResetCurrent() { SetCurrent(nullptr); }

DateTime SystemWallClock::UtcNow() const {
    // The system clock counts from 1970 in finer units than ticks; round down to a tick.
    const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    // floor, not duration_cast, which rounds toward zero: half a tick before 1970 must become -1,
    // not 0.
    const auto ticks = std::chrono::floor<std::chrono::duration<int64_t, std::ratio<1, kTicksPerSecond>>>(sinceEpoch);
    return DateTime(DateTime::kUnixEpochTicks + ticks.count(), DateTimeKind::Utc);
}

TimeSpan SystemWallClock::LocalOffset() const {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    if (localtime_r(&now, &local) == nullptr) return TimeSpan{};
    // tm_gmtoff is seconds east of UTC: two hours ahead gives 7200, scaled here to ticks.
    return TimeSpan{static_cast<int64_t>(local.tm_gmtoff) * kTicksPerSecond};
}

DateTime FakeWallClock::DefaultStart() { return DateTime(2026, 1, 1, 0, 0, 0, DateTimeKind::Utc); }

FakeWallClock::FakeWallClock(DateTime utcNow, TimeSpan localOffset)
    : utcTicks_(utcNow.Ticks()), offsetTicks_(localOffset.ticks) {}

std::shared_ptr<FakeWallClock> FakeWallClock::Install(DateTime utcNow, TimeSpan localOffset) {
    auto clock = std::make_shared<FakeWallClock>(utcNow, localOffset);
    SetCurrent(clock);
    return clock;
}

DateTime FakeWallClock::UtcNow() const { return DateTime(utcTicks_.load(), DateTimeKind::Utc); }

TimeSpan FakeWallClock::LocalOffset() const { return TimeSpan{offsetTicks_.load()}; }

// Set the offset first: at +2 h, local 23:59:59 is stored as 21:59:59 UTC, and a later
// SetLocalOffset shifts local time, not the stored UTC.
void FakeWallClock::Set(DateTime now) {
    if (now.Kind() == DateTimeKind::Local) now = now.ToUniversalTime(LocalOffset());
    utcTicks_.store(now.Ticks());
}

void FakeWallClock::SetLocalOffset(TimeSpan offset) { offsetTicks_.store(offset.ticks); }

void FakeWallClock::Advance(TimeSpan span) {
    // Through DateTime, so a jump off the calendar throws rather than leaving a bad clock.
    utcTicks_.store(UtcNow().Add(span).Ticks());
}

void FakeWallClock::AdvanceSeconds(double seconds) { Advance(TimeSpan::FromSeconds(seconds)); }

}  // namespace gatehold::platform
