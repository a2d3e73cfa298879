#pragma once
// The card collection: one card cell per hero, in the order of the fragment definitions, under
// `unlockedContainer`, and one locked cell per hero never owned under `lockedContainer`. Cells
// beyond those the layout holds are copies of its first one. The locked section is hidden
// whenever the collection is shown with no locked cell to show.
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ObjectRef.h"
#include "presentation/views/LayoutParts.h"

namespace gatehold {

class UICard;
class UILockedCard;

class UICardInventory : public platform::Component, public LayoutParts {
    GATEHOLD_TYPE(UICardInventory)
public:
    platform::ObjectRef<platform::GameObject> unlockedContainer;
    platform::ObjectRef<platform::GameObject> lockedContainer;
    // Optional: the locked section, heading and all.
    platform::ObjectRef<platform::GameObject> lockedNode;

    std::function<void(UICard&)> onHaveCardUpgrade;
    std::function<void(UICard&, bool)> onNewCardUnlocked;

    template <class V>
    void Visit(V& v) {
        v("unlockedContainer", unlockedContainer);
        v("lockedContainer", lockedContainer);
        v("lockedNode", lockedNode);
    }

    void MissingParts(std::vector<std::string>& missing) const override;

    // The cells, in hero order; gone cells are left out.
    std::vector<UICard*> UnlockedCards() const;
    std::vector<UILockedCard*> LockedCards() const;

    void OnCanUpgradeHero(UICard& card);
    void OnNewCardUnlocked(UICard& card, bool isNew);

protected:
    void OnCreated() override;
    void OnEnable() override;

private:
    void Build();
    UICard* CardAt(size_t index);
    UILockedCard* NextLocked();

    std::vector<platform::Ref<UICard>> unlockedCards_;
    std::vector<platform::Ref<UILockedCard>> lockedCards_;
    size_t lockedUsed_ = 0;
};

}  // namespace gatehold
