#include "progression/DoLogin.h"

#include "framework/UserTimer.h"

namespace gatehold {

void DoLogin::DoLoad(std::function<void()> onDone) {
    UserTimer::Ins();
    if (onDone) onDone();
}

}  // namespace gatehold
