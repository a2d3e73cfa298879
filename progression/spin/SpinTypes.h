#pragma once

namespace gatehold {

// The prize wheels' components and the operations their layouts call.
void RegisterSpinTypes();

}  // namespace gatehold
