#include "matches/FireStore.h"

#include "platform/engine/EngineScopedState.h"
#include "progression/BattlePass.h"

namespace gatehold {
namespace {

struct State {
    bool hasDocument = false;
    std::vector<FireStore::SeasonWrite> seasonWrites;
};

State& Statics() { return platform::EngineScopedState<State>(); }

}  // namespace

bool FireStore::HasDocument() { return Statics().hasDocument; }

void FireStore::SetHasDocument(bool loaded) { Statics().hasDocument = loaded; }

void FireStore::UpdateNextSeasonBattlePass(const BattlePass& battlePass) {
    State& state = Statics();
    if (!state.hasDocument) return;
    state.seasonWrites.push_back({battlePass.season, battlePass.seasonId, battlePass.level, battlePass.nextSeasonRefresh});
}

const std::vector<FireStore::SeasonWrite>& FireStore::SeasonWrites() { return Statics().seasonWrites; }

}  // namespace gatehold
