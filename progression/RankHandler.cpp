/*
 * Keeps the rank stat in step with the trophies and activates the value package that belongs to a
 * rank. The two halves meet only through the stat: UpdateRankByTrophy writes it, and the
 * subscription made in OnCreated answers a change of it with CheckRankPackage. Popups are only
 * armed here, and it is TriggerManager that runs them.
 */
#include "progression/RankHandler.h"

#include "battle/GameConfig.h"
#include "framework/data/UserData.h"
#include "framework/data/UserProperty.h"
#include "matches/FireStore.h"
#include "platform/engine/EngineScopedState.h"
#include "progression/TriggerHandler.h"
#include "progression/TriggerManager.h"
#include "services/IAPPackageAsset.h"
#include "services/UserStore.h"

namespace gatehold {
namespace {

struct State {
    InStorePackage* newValuePackage = nullptr;
};

State& Statics() { return platform::EngineScopedState<State>(); }

}  // namespace

InStorePackage* RankHandler::NewValuePackage() { return Statics().newValuePackage; }

void RankHandler::OnCreated() { subscription_.Subscribe(UserData::Ins(), this, false, {UserProperty::kRank}); }

void RankHandler::OnDestroy() { subscription_.Unsubscribe(this); }

void RankHandler::OnNotify(IObservable*, const Scopes&) { CheckRankPackage(); }

void RankHandler::CheckRankPackage() {
    const GameConfig* config = GameConfig::Ins();
    const int32_t rank = UserProperty::Rank().AsInt();
    const RankConfig* row = config ? config->FindRank(rank) : nullptr;
    if (!row) return;
    UserStore* store = UserStore::Ins();
    // A package the store already holds ends the check here and leaves the remembered record as it
    // was.
    if (!store || store->Contains(row->iapPackageId)) return;
    const IAPPackageAsset* packages = IAPPackageAsset::Ins();
    InStorePackage* record = store->ActivePackage(packages ? packages->Find(row->iapPackageId) : nullptr);
    // Stored even when null, so NewValuePackage then answers none rather than the package of an
    // earlier rank.
    Statics().newValuePackage = record;
    // The first rank's package comes silently with the game.
    if (rank < 2 || !record) return;
    FireStore::UpdateActiveIAPPackage(record->packageId, record->promotionEndTime);
    TriggerManager::On(TriggerHandler::kNewValuePack);
}

bool RankHandler::UpdateRankByTrophy() {
    const GameConfig* config = GameConfig::Ins();
    const RankConfig* row = config ? config->FindRankByTrophy(UserProperty::Trophy().AsInt()) : nullptr;
    if (!row) return false;
    const int32_t old = UserProperty::Rank().AsInt();
    if (row->rank == old) return false;
    // Written before the new rank, so whatever reacts to the rank stat finds the old one in place:
    // going from 3 to 4 leaves 3 here.
    UserProperty::SetLastRank(StatValue(old));
    UserProperty::SetRank(StatValue(row->rank));
    // Armed for a demotion too, since the test above asks only whether the ranks differ.
    TriggerManager::On(TriggerHandler::kRankUpdate);
    return true;
}

}  // namespace gatehold
