#pragma once
// The deck switcher: one deck widget per saved deck (its UIDeck children, active or not, found
// once, in order) and, on the same object after it in the layout, the tab strip with one label
// per deck. The tab selected is the deck in use: a tap on a label makes its deck the one matches
// are played with. Every deck change redraws the deck widgets.
#include <vector>

#include "framework/data/IObserver.h"
#include "platform/engine/Component.h"
#include "presentation/views/UITab.h"
#include "presentation/widgets/BlockSubscription.h"

namespace gatehold {

class UIDeck;

class UIDecks : public platform::Component, public IObserver {
    GATEHOLD_TYPE(UIDecks)
public:
    template <class V>
    void Visit(V&) {}

    const std::vector<UIDeck*>& Decks();
    // The label's place among its siblings becomes the deck in use.
    void OnTabSelected(UITabLabel& label);
    void OnNotify(IObservable* data, const Scopes& scopes) override;

protected:
    void OnCreated() override;
    // Selects the tab of the deck in use and follows the decks.
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    std::vector<platform::Ref<UIDeck>> decks_;
    std::vector<UIDeck*> live_;
    bool found_ = false;
    BlockSubscription saveSub_;
};

}  // namespace gatehold
