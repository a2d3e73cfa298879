#pragma once
// One deck shown as a row of slots, one per hero of the deck, in line-up order. Its slots are
// its active UIDeckSlot children, found once; a deck longer than the row gets copies of the last
// slot, and slots past the deck's end are hidden.
#include <functional>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/ObjectRef.h"

namespace gatehold {

class Hero;
class UIDeckSlot;

class UIDeck : public platform::Component {
    GATEHOLD_TYPE(UIDeck)
public:
    // Whether its slots' buttons take taps.
    bool selectable = false;
    // Given to every slot at each SetHeroes.
    std::function<void(UIDeckSlot&)> onClick;

    template <class V>
    void Visit(V& v) {
        v("selectable", selectable);
    }

    // The slots, in order.
    const std::vector<UIDeckSlot*>& Heros();
    void SetHeroes(const std::vector<Hero*>& heroes);

private:
    std::vector<platform::Ref<UIDeckSlot>> slots_;
    std::vector<UIDeckSlot*> live_;
    bool found_ = false;
};

}  // namespace gatehold
