/*
 * Makes the two match result views known to the component registry and binds the operations that
 * can be run on them by name: continuing on both, and the rewarded video on the endgame view
 * alone.
 */
#include "matches/results/ResultsTypes.h"

#include "matches/results/EndCoopView.h"
#include "matches/results/EndgameView.h"
#include "platform/engine/ComponentOperations.h"
#include "platform/engine/ComponentRegistry.h"

namespace gatehold {

void RegisterResultsTypes() {
    using platform::ComponentOperations;
    using platform::ComponentRegistry;
    ComponentRegistry::Register<EndgameView>();
    ComponentOperations::Register<EndgameView>("Continue", &EndgameView::Continue);
    ComponentOperations::Register<EndgameView>("WatchAds", &EndgameView::WatchAds);
    ComponentRegistry::Register<EndCoopView>();
    ComponentOperations::Register<EndCoopView>("Continue", &EndCoopView::Continue);
}

}  // namespace gatehold
