#include "progression/DoLogin.h"

#include "framework/data/UserData.h"
#include "framework/data/UserSaveData.h"
#include "framework/time/UserTimer.h"
#include "progression/UpdateLogin.h"
#include "progression/quests/UserQuest.h"
#include "services/UserStore.h"

namespace gatehold {

void DoLogin::OpenBlocks() {
    // The stats block stamps the day it was last seen on, and the day's first login is
    // counted from that stamp into the quests: the stamp may reach the disk only with them,
    // or a run that cannot save its quests would use up the day's login.
    LocalData::WriteOnlyWith(UserData::kTypeName, UserQuest::kTypeName);
    UserData::Ins();
    UserTimer::Ins();
    UserSaveData::Ins();
    UserStore::Ins();
}

void DoLogin::DoLoad(std::function<void()> onDone) {
    {
        LocalData::WriteTogether login;
        OpenBlocks();
        if (UpdateLogin* update = UpdateLogin::Ins()) update->DoUpdateLogin();
    }
    if (onDone) onDone();
}

}  // namespace gatehold
