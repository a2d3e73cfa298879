#pragma once
// The plain battle-pass ladder: one UIBattlePassLevel child per level of the current season, all
// built at once (the recycling ladder, UIBattlePassScroller, is what the shipped view uses). The
// first child is the pattern: more rows are copies of it, surplus children are left as they are.
// It refreshes when enabled and at every change of the pass.
#include <vector>

#include "framework/data/IObserver.h"
#include "platform/engine/Component.h"
#include "platform/engine/ObjectRef.h"
#include "presentation/widgets/BlockSubscription.h"
#include "progression/battlepass/UIBattlePassLevel.h"

namespace gatehold {

class UIBattlePass : public platform::Component, public IObserver {
    GATEHOLD_TYPE(UIBattlePass)
public:
    template <class V>
    void Visit(V&) {}

    void OnNotify(IObservable* data, const Scopes& scopes) override;
    void Refresh();
    // The rows, in order; found on the first refresh.
    std::vector<UIBattlePassLevel*> Levels() const;

protected:
    void OnCreated() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    std::vector<platform::Ref<UIBattlePassLevel>> levels_;
    BlockSubscription subscription_;
};

}  // namespace gatehold
