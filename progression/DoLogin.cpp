#include "progression/DoLogin.h"

#include "framework/UserData.h"
#include "framework/UserSaveData.h"
#include "framework/UserTimer.h"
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
