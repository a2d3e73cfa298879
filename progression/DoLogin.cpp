#include "progression/DoLogin.h"

#include "framework/data/UserData.h"
#include "framework/data/UserSaveData.h"
#include "framework/time/UserTimer.h"
#include "services/UserStore.h"

namespace gatehold {

void DoLogin::DoLoad(std::function<void()> onDone) {
    UserData::Ins();
    UserTimer::Ins();
    UserSaveData::Ins();
    UserStore::Ins();
    if (onDone) onDone();
}

}  // namespace gatehold
