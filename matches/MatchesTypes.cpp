/*
 * Registers the component types of the matches module in one call: ten go to ComponentRegistry
 * directly, and the search, realtime and results groups add theirs through their own functions. A
 * component added here also needs its header above, since Register takes the type itself as
 * template argument.
 */
#include "matches/MatchesTypes.h"

#include "matches/SocialConnect.h"
#include "matches/SocialConnectDialog.h"
#include "matches/bot/BotController.h"
#include "matches/cloud/FirebaseManager.h"
#include "matches/connectivity/InternetCheckDialog.h"
#include "matches/connectivity/InternetConnectionWatcher.h"
#include "matches/connectivity/InternetHandler.h"
#include "matches/modes/CoopMode.h"
#include "matches/modes/PVPMode.h"
#include "matches/phases/PhaseManager.h"
#include "matches/realtime/RealtimeTypes.h"
#include "matches/results/ResultsTypes.h"
#include "matches/search/SearchTypes.h"
#include "platform/engine/ComponentRegistry.h"

namespace gatehold {

void RegisterMatchesTypes() {
    using platform::ComponentRegistry;
    ComponentRegistry::Register<SocialConnect>();
    ComponentRegistry::Register<SocialConnectDialog>();
    ComponentRegistry::Register<FirebaseManager>();
    ComponentRegistry::Register<InternetConnectionWatcher>();
    ComponentRegistry::Register<InternetHandler>();
    ComponentRegistry::Register<InternetCheckDialog>();
    ComponentRegistry::Register<PhaseManager>();
    ComponentRegistry::Register<PVPMode>();
    ComponentRegistry::Register<CoopMode>();
    ComponentRegistry::Register<BotController>();
    // These groups keep their own lists, so a new search, realtime or results type belongs there
    // and not here.
    RegisterSearchTypes();
    RegisterRealtimeTypes();
    RegisterResultsTypes();
}

}  // namespace gatehold
