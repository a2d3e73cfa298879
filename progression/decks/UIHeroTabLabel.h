#pragma once
// The hero page's tab label, with a red dot while some card of the collection can take its next
// class step or was unlocked and not yet looked at.
#include "framework/data/IObserver.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ObjectRef.h"
#include "presentation/views/UITabLabel.h"
#include "presentation/widgets/BlockSubscription.h"

namespace gatehold {

class UICard;
class UICardInventory;

class UIHeroTabLabel : public UITabLabel, public IObserver {
    GATEHOLD_TYPE(UIHeroTabLabel)
public:
    platform::ObjectRef<UICardInventory> cardInventory;
    platform::ObjectRef<platform::GameObject> notify;

    template <class V>
    void Visit(V& v) {
        UITabLabel::Visit(v);
        v("cardInventory", cardInventory);
        v("notify", notify);
    }

    void OnHaveCardUpgrade(UICard& card);
    void OnNewCardUnlocked(UICard& card, bool isNew);
    // The dot shows exactly while a cell can upgrade or holds a new card.
    void OnNotify(IObservable* data, const Scopes& scopes) override;

protected:
    void OnCreated() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Show(bool shown);

    BlockSubscription inventorySub_;
};

}  // namespace gatehold
