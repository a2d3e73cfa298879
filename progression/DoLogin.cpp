#include "progression/DoLogin.h"

namespace gatehold {

void DoLogin::DoLoad(std::function<void()> onDone) {
    if (onDone) onDone();
}

}  // namespace gatehold
