#pragma once
// The deck in use as a row of 3D stands: its active UIHero3D children, found once, one per deck
// position. Follows every deck edit and every change of the deck in use; stands past the deck's
// end are hidden.
#include <vector>

#include "framework/data/IObserver.h"
#include "platform/engine/Component.h"
#include "presentation/widgets/BlockSubscription.h"

namespace gatehold {

class UIHero3D;

class UIDeck3D : public platform::Component, public IObserver {
    GATEHOLD_TYPE(UIDeck3D)
public:
    template <class V>
    void Visit(V&) {}

    const std::vector<UIHero3D*>& UIHero3Ds();
    void OnNotify(IObservable* data, const Scopes& scopes) override;

protected:
    void OnCreated() override;
    void OnDestroy() override;

private:
    std::vector<platform::Ref<UIHero3D>> stands_;
    std::vector<UIHero3D*> live_;
    bool found_ = false;
    BlockSubscription saveSub_;
};

}  // namespace gatehold
