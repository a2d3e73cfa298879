#pragma once
// "BattlePass", the battle-pass screen: the season, the level with its bar, the ladder and, while
// the paid track is not owned, its offer. It follows "Paid Battle Pass" from each showing: the
// offer goes away the moment the track is owned, and the purchase dialog, when showing, closes.
#include <cstdint>
#include <string>
#include <vector>

#include "framework/data/IObserver.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ObjectRef.h"
#include "presentation/views/LayoutParts.h"
#include "presentation/views/View.h"
#include "presentation/widgets/BlockSubscription.h"

namespace gatehold {

class BattlePassView : public View, public IObserver, public LayoutParts {
    GATEHOLD_TYPE(BattlePassView)
public:
    static constexpr const char* kName = "BattlePass";

    // The paid-track offer.
    platform::ObjectRef<platform::GameObject> purchaseNode;

    template <class V>
    void Visit(V& v) {
        View::Visit(v);
        v("purchaseNode", purchaseNode);
    }

    void MissingParts(std::vector<std::string>& missing) const override;

    void OnWillShow(const ViewParams& params) override;
    void OnWillHide() override;
    void OnNotify(IObservable* data, const Scopes& scopes) override;

    // A debug aid: adds to "Kill Count" when cheats are on, and does nothing otherwise.
    void AddKillCount(int32_t killCount);

protected:
    void OnDestroy() override;

private:
    BlockSubscription subscription_;
};

}  // namespace gatehold
