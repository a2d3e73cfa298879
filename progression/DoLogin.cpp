#include "progression/DoLogin.h"

#include "framework/data/UserData.h"
#include "framework/data/UserSaveData.h"
#include "framework/time/UserTimer.h"
#include "progression/UpdateLogin.h"
#include "services/UserStore.h"

namespace gatehold {

void DoLogin::DoLoad(std::function<void()> onDone) {
    UserData::Ins();
    UserTimer::Ins();
    UserSaveData::Ins();
    UserStore::Ins();
    if (UpdateLogin* update = UpdateLogin::Ins()) update->DoUpdateLogin();
    if (onDone) onDone();
}

}  // namespace gatehold
