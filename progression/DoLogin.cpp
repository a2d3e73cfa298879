#include "progression/DoLogin.h"

#include "framework/UserData.h"
#include "framework/UserSaveData.h"
#include "framework/UserTimer.h"

namespace gatehold {

void DoLogin::DoLoad(std::function<void()> onDone) {
    UserData::Ins();
    UserTimer::Ins();
    UserSaveData::Ins();
    if (onDone) onDone();
}

}  // namespace gatehold
