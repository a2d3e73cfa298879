#include "progression/DoLogin.h"

#include "framework/UserData.h"
#include "framework/UserTimer.h"

namespace gatehold {

void DoLogin::DoLoad(std::function<void()> onDone) {
    UserData::Ins();
    UserTimer::Ins();
    if (onDone) onDone();
}

}  // namespace gatehold
