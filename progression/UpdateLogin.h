#pragma once
// The daily update: at every start and again at every local midnight while the game runs, the
// due quest groups draw their new selection, and on the first login of a calendar day the day's
// login is counted ("First Day Login"), the currency gifts' daily caps open again, the paid
// battle pass's daily gift is counted as owed and the daily popups are armed. A gift still owed
// from an earlier run is armed again at every start. Beside it runs the battle-pass season's
// timer: a season that ends while the game runs gives way to the next one there and then.
#include "framework/boot/SingletonMono.h"
#include "platform/DateTime.h"
#include "platform/engine/DelayedCall.h"

namespace gatehold {

class UpdateLogin : public SingletonMono<UpdateLogin> {
    GATEHOLD_TYPE(UpdateLogin)
public:
    // The daily update, then the season timer.
    void DoUpdateLogin();
    // The quest refresh and the first-login-of-the-day work, then the call at the next local
    // midnight (one pending at a time).
    void CheckFirstDayLogin();
    // The local midnight the pending call waits for; the minimum date before one was armed.
    platform::DateTime NextMidnight() const { return nextMidnight_; }
    // The call at the end of the battle-pass season (one pending at a time): it starts the
    // next season and waits for that one's end in turn.
    void CheckRefreshBattlePass();
    // The season end the pending call waits for (local time); the minimum date while none waits.
    platform::DateTime NextSeasonEnd() const { return nextSeasonEnd_; }

private:
    // One more daily gift of the paid battle pass owed, saved with the day's login.
    static void CountDailyPassGift();
    // Runs the daily update again once the wall clock has passed the midnight it waits for;
    // real-time delays may end a frame early, so an early call waits on.
    void ArmMidnight();
    void OnMidnight();
    void ArmSeasonEnd();
    void OnSeasonEnd();

    platform::Executer executer_;
    platform::DelayHandle midnightCall_;
    platform::DateTime nextMidnight_;
    platform::DelayHandle seasonCall_;
    platform::DateTime nextSeasonEnd_;
};

}  // namespace gatehold
