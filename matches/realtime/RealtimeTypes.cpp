/*
 * Adds the real-time client to the engine's component registry in one call.
 */
#include "matches/realtime/RealtimeTypes.h"

#include "matches/realtime/ClientNetwork.h"
#include "platform/engine/ComponentRegistry.h"

namespace gatehold {

void RegisterRealtimeTypes() { platform::ComponentRegistry::Register<ClientNetwork>(); }

}  // namespace gatehold
