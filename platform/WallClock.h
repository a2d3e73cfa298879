#pragma once
// The calendar clock: UTC now, the device's offset from UTC and the local days that daily
// rewards and resets count in. Game code asks WallClock::Current() and never the system, so a
// test or the program's --now can put the whole process at any moment, including the last
// second before a local midnight.
#include "platform/DateTime.h"
#include "platform/TimeSpan.h"

#include <atomic>
#include <cstdint>
#include <memory>

namespace gatehold::platform {

class WallClock {
public:
    virtual ~WallClock() = default;

    // Kind Utc.
    virtual DateTime UtcNow() const = 0;
    // Local wall time minus UTC, now.
    virtual TimeSpan LocalOffset() const = 0;

    // Kind Local.
    DateTime LocalNow() const;
    // Midnight that began the local day, kind Local.
    DateTime LocalToday() const;
    // Midnight that ends the local day, kind Local.
    DateTime NextLocalMidnight() const;

    // The process's clock. Until a program installs another it is a FakeWallClock at
    // FakeWallClock::DefaultStart(), so tools and tests see the same moment on every run.
    static std::shared_ptr<WallClock> Current();
    // A null clock counts as ResetCurrent().
    static void SetCurrent(std::shared_ptr<WallClock> clock);
    // A fresh FakeWallClock at the default start.
    static void ResetCurrent();
};

// The device's clock; the only code that reads the system time.
class SystemWallClock final : public WallClock {
public:
    DateTime UtcNow() const override;
    // From the C library's local time for this instant, so it follows the TZ setting and
    // daylight saving.
    TimeSpan LocalOffset() const override;
};

// A clock that stands still until told to move. Safe to move from one thread while others
// read it.
class FakeWallClock final : public WallClock {
public:
    // 2026-01-01T00:00:00Z.
    static DateTime DefaultStart();

    explicit FakeWallClock(DateTime utcNow = DefaultStart(), TimeSpan localOffset = TimeSpan{});

    // A fresh fake made the process's clock, for tests that move time.
    static std::shared_ptr<FakeWallClock> Install(DateTime utcNow = DefaultStart(),
                                                  TimeSpan localOffset = TimeSpan{});

    DateTime UtcNow() const override;
    TimeSpan LocalOffset() const override;

    // A local value is local wall time at the current offset (so a test can say "local
    // 23:59:59"); UTC and unspecified values are taken as UTC.
    void Set(DateTime now);
    void SetLocalOffset(TimeSpan offset);
    // Negative amounts move the clock back, as a player changing the device's date does.
    void Advance(TimeSpan span);
    void AdvanceSeconds(double seconds);

private:
    std::atomic<int64_t> utcTicks_;
    std::atomic<int64_t> offsetTicks_;
};

}  // namespace gatehold::platform
