#pragma once

namespace gatehold {

// The real-time client's component type, so that a scene may place one.
void RegisterRealtimeTypes();

}  // namespace gatehold
