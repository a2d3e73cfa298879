#pragma once
// A list of package cards: the player's records of one package group (or of every group, for
// the group id -1), in order of activation, one card each under the list's own object. It
// follows UserStore from its start, so it grows when a package is activated.
//
// The cards are clones: of the package's own card template when it names one (`customCard`),
// else of the list's first card, the template, which the list keeps hidden. Each card is named
// after its package's product key, so a script finds a package's card by it.
#include <cstdint>
#include <string>
#include <vector>

#include "framework/data/IObserver.h"
#include "platform/engine/Component.h"
#include "presentation/views/UIListContainer.h"
#include "presentation/widgets/BlockSubscription.h"
#include "services/IAPGroupId.h"
#include "services/offers/UIIAPPackage.h"

namespace gatehold {

class IAPPackageAsset;
class InStorePackage;

class UIIAPPackageGroup : public platform::Component, public IObserver {
    GATEHOLD_TYPE(UIIAPPackageGroup)
public:
    static constexpr int32_t kEveryGroup = -1;

    // Chooses each record's card template: the package's own, else the list's first card.
    class UIPackageContainer : public UIListContainer<InStorePackage*, UIIAPPackage> {
    public:
        UIIAPPackage* GetTemplate(InStorePackage* const& element) override;
        // The list's first card, the template of every package without its own.
        platform::Ref<UIIAPPackage> defaultTemplate;
    };

    IAPGroupId groupId = IAPGroupId(kEveryGroup);
    UIPackageContainer container;

    template <class V>
    void Visit(V& v) {
        v("groupId", groupId);
    }

    // The content check's word on the list: empty when `groupId` is -1 or a group of the asset,
    // else why the list would stay empty.
    std::string GroupProblem(const IAPPackageAsset& asset) const;

    // Rebuilds the list from the store.
    void OnNotify(IObservable* data, const Scopes& scopes) override;
    // Runs after each rebuild; nothing here.
    virtual void OnPostUpdatePackages() {}

    // The records bound at the last rebuild, in order.
    const std::vector<InStorePackage*>& Records() const { return container.List(); }
    // The cards showing the records, in the same order.
    std::vector<UIIAPPackage*> Cards() const;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    // The records the list shows now; none (logged once) for a group the store does not hold.
    std::vector<InStorePackage*> CurrentRecords();
    BlockSubscription subscription_;
    bool reportedMissingGroup_ = false;
};

}  // namespace gatehold
