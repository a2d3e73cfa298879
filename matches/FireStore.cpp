#include "matches/FireStore.h"

#include "platform/engine/EngineScopedState.h"
#include "matches/records/GameMatchData.h"
#include "progression/BattlePass.h"

namespace gatehold {
namespace {

struct State {
    bool hasDocument = false;
    std::vector<FireStore::SeasonWrite> seasonWrites;
    std::vector<FireStore::SavedRecord> savedRecords;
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

void FireStore::SaveGameData(const GameMatchData& record) {
    Statics().savedRecords.push_back({false, record.Trophy / 100, record.Trophy, record.Actions.size()});
}

void FireStore::SaveGameDataCheatTest(const GameMatchData& record) {
    Statics().savedRecords.push_back({true, record.Trophy / 100, record.Trophy, record.Actions.size()});
}

const std::vector<FireStore::SavedRecord>& FireStore::SavedRecords() { return Statics().savedRecords; }

const std::vector<FireStore::SeasonWrite>& FireStore::SeasonWrites() { return Statics().seasonWrites; }

}  // namespace gatehold
