#include "progression/UpdateLogin.h"

#include <algorithm>
#include <limits>

#include "framework/data/UserData.h"
#include "framework/data/UserProperty.h"
#include "framework/data/UserSaveData.h"
#include "matches/FireStore.h"
#include "platform/Log.h"
#include "platform/WallClock.h"
#include "progression/TriggerHandler.h"
#include "progression/TriggerManager.h"
#include "progression/quests/UserQuest.h"

namespace gatehold {
namespace {

// The shortest wait of a call that came early: about a frame.
constexpr double kMinWaitSeconds = 1.0 / 60;

// The season's end as local wall time, however the file stored it.
platform::DateTime LocalSeasonEnd(const BattlePass& pass) {
    const auto clock = platform::WallClock::Current();
    const platform::DateTime end = pass.nextSeasonRefresh;
    return end.Kind() == platform::DateTimeKind::Utc ? end.ToLocalTime(clock->LocalOffset()) : end;
}

}  // namespace

void UpdateLogin::DoUpdateLogin() {
    CheckFirstDayLogin();
    CheckRefreshBattlePass();
}

void UpdateLogin::CheckFirstDayLogin() {
    // The refreshed quests, the day's login counted in them and the gift caps opened again go
    // out in one write with the day stamp.
    LocalData::WriteTogether newDay;
    if (UserQuest* quests = UserQuest::Ins()) quests->UpdateGroups();
    if (UserProperty::FirstLoginDay()) {
        if (UserSaveData* save = UserSaveData::Ins()) {
            save->maxDiamondGiftReceived = 0;
            save->maxCoinGiftReceived = 0;
            save->dirty = true;
        }
        UserQuest::DoAction(GameActions::FirstDayLogin(), 1);
        TriggerManager::On(TriggerHandler::kFirstDayLogin);
        if (UserProperty::PaidBattlePass().AsInt() > 0) CountDailyPassGift();
    }
    // Armed triggers die with the process; the gifts still owed are armed again at every start.
    if (const UserSaveData* save = UserSaveData::Ins(); save && save->dailyPassGiftsDue > 0)
        TriggerManager::On(TriggerHandler::kDailyBattlePassGift);
    nextMidnight_ = platform::WallClock::Current()->NextLocalMidnight();
    ArmMidnight();
    // The document learns the day is counted: another device restoring from it today finds the
    // day's login done. Without a loaded document (no sign-in before this step) nothing is sent.
    FireStore::UpdateUserDayOff();
}

void UpdateLogin::CountDailyPassGift() {
    UserSaveData* save = UserSaveData::Ins();
    if (!save) return;
    // Each day's gift is kept until it is handed over, however many days that takes.
    if (save->dailyPassGiftsDue < std::numeric_limits<int32_t>::max()) ++save->dailyPassGiftsDue;
    save->dirty = true;
    save->Save();
}

void UpdateLogin::ArmMidnight() {
    if (!executer_.IsBound()) executer_.Bind(&gameObject());
    executer_.Cancel(midnightCall_);
    const double wait = (nextMidnight_ - platform::WallClock::Current()->LocalNow()).TotalSeconds();
    midnightCall_ = executer_.DelayRealtime(std::max(wait, kMinWaitSeconds), [this] { OnMidnight(); });
}

void UpdateLogin::CheckRefreshBattlePass() {
    const UserSaveData* save = UserSaveData::Ins();
    if (!save) return;
    nextSeasonEnd_ = LocalSeasonEnd(save->battlePass);
    ArmSeasonEnd();
}

void UpdateLogin::ArmSeasonEnd() {
    if (!executer_.IsBound()) executer_.Bind(&gameObject());
    executer_.Cancel(seasonCall_);
    const double wait = (nextSeasonEnd_ - platform::WallClock::Current()->LocalNow()).TotalSeconds();
    // An end already past fires at the next frame.
    seasonCall_ = executer_.DelayRealtime(std::max(wait, kMinWaitSeconds), [this] { OnSeasonEnd(); });
}

void UpdateLogin::OnSeasonEnd() {
    seasonCall_ = {};
    UserSaveData* save = UserSaveData::Ins();
    if (!save) return;
    const platform::DateTime now = platform::WallClock::Current()->LocalNow();
    // The save block may have moved the end meanwhile (a cloud restore); the call follows it.
    nextSeasonEnd_ = LocalSeasonEnd(save->battlePass);
    if (now < nextSeasonEnd_) return ArmSeasonEnd();
    {
        // The new season and the kill count it starts from go out in one write.
        LocalData::WriteTogether newSeason;
        save->UpdateNextSeason();
        save->Save();
        if (UserData* data = UserData::Ins()) data->Save();
    }
    if (LocalSeasonEnd(save->battlePass) <= now) {
        // No season could start (the asset has none): waiting on would fire at every frame.
        platform::Log::Warning("UpdateLogin: the battle-pass season ended and no next season started; the season timer stops");
        nextSeasonEnd_ = platform::DateTime::MinValue();
        return;
    }
    CheckRefreshBattlePass();
}

void UpdateLogin::OnMidnight() {
    midnightCall_ = {};
    if (platform::WallClock::Current()->LocalNow() <= nextMidnight_) return ArmMidnight();
    LocalData::WriteTogether newDay;
    if (UserData* data = UserData::Ins()) data->UpdateNewDayLogin();
    CheckFirstDayLogin();
}

}  // namespace gatehold
