#pragma once
// The daily update: at every start and again at every local midnight while the game runs, the
// due quest groups draw their new selection, and on the first login of a calendar day the day's
// login is counted ("First Day Login"), the currency gifts' daily caps open again, the paid
// battle pass's daily gift is counted as owed and the daily popups are armed. A gift still owed
// from an earlier run is armed again at every start.
#include "framework/boot/SingletonMono.h"
#include "platform/DateTime.h"
#include "platform/engine/DelayedCall.h"

namespace gatehold {

class UpdateLogin : public SingletonMono<UpdateLogin> {
    GATEHOLD_TYPE(UpdateLogin)
public:
    void DoUpdateLogin();
    // The quest refresh and the first-login-of-the-day work, then the call at the next local
    // midnight (one pending at a time).
    void CheckFirstDayLogin();
    // The local midnight the pending call waits for; the minimum date before one was armed.
    platform::DateTime NextMidnight() const { return nextMidnight_; }

private:
    // One more daily gift of the paid battle pass owed, saved with the day's login.
    static void CountDailyPassGift();
    // Runs the daily update again once the wall clock has passed the midnight it waits for;
    // real-time delays may end a frame early, so an early call waits on.
    void ArmMidnight();
    void OnMidnight();

    platform::Executer executer_;
    platform::DelayHandle midnightCall_;
    platform::DateTime nextMidnight_;
};

}  // namespace gatehold
