#pragma once
// The rank: it follows the trophies through the rank table, and the first time the player holds
// a rank that rank's value package becomes active. From the second rank on the new package is
// mirrored to the cloud document and its popup armed; a rank regained after a demotion
// activates nothing.
#include "framework/data/IObserver.h"
#include "platform/engine/Component.h"
#include "presentation/widgets/BlockSubscription.h"

namespace gatehold {

class InStorePackage;

class RankHandler : public platform::Component, public IObserver {
    GATEHOLD_TYPE(RankHandler)
public:
    // The package record the latest rank change activated; none before one did. Kept in
    // memory only (the record itself lives in UserStore).
    static InStorePackage* NewValuePackage();

    // Reacts to the "Rank" stat: subscribed when created, so it runs once at once.
    void OnNotify(IObservable* data, const Scopes& scopes) override;
    // The rank row of the "Rank" stat activates its package, as OnNotify does.
    static void CheckRankPackage();

    // The PVP results' step after the trophies changed: when the rank row of the "Trophy" stat
    // differs from "Rank", "Last Rank" takes the old rank, "Rank" the new one and the popup
    // "Rank Update" is armed. True when the rank changed.
    static bool UpdateRankByTrophy();

protected:
    void OnCreated() override;
    void OnDestroy() override;

private:
    BlockSubscription subscription_;
};

}  // namespace gatehold
