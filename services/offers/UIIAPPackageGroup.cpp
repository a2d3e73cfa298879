#include "services/offers/UIIAPPackageGroup.h"

#include "framework/util/NullReferenceError.h"
#include "platform/Log.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/LayoutGroup.h"
#include "services/IAPPackageAsset.h"
#include "services/InStorePackage.h"
#include "services/UserStore.h"

namespace gatehold {

UIIAPPackage* UIIAPPackageGroup::UIPackageContainer::GetTemplate(InStorePackage* const& element) {
    if (UIIAPPackage* own = UIIAPPackage::OwnTemplate(element)) return own;
    if (defaultTemplate) return defaultTemplate.Get();
    return UIListContainer::GetTemplate(element);
}

std::string UIIAPPackageGroup::GroupProblem(const IAPPackageAsset& asset) const {
    if (groupId.id == kEveryGroup || asset.FindGroup(groupId.id)) return "";
    return "groupId " + std::to_string(groupId.id) + " names no package group of " + IAPPackageAsset::ResourcePath() +
           ".json (-1 lists every group): the list would stay empty";
}

void UIIAPPackageGroup::Start() { subscription_.Subscribe(UserStore::Ins(), this, false, {}); }

void UIIAPPackageGroup::OnDestroy() { subscription_.Unsubscribe(this); }

std::vector<InStorePackage*> UIIAPPackageGroup::CurrentRecords() {
    UserStore* store = UserStore::Ins();
    if (!store) return {};
    if (groupId.id == kEveryGroup) {
        std::vector<InStorePackage*> all;
        for (const auto& record : store->InStorePackages())
            if (record) all.push_back(record.get());
        return all;
    }
    try {
        return store->FindByGroup(groupId.id);
    } catch (const NullReferenceError&) {
        if (!reportedMissingGroup_)
            platform::Log::Error("UIIAPPackageGroup '" + gameObject().Name() + "': the store holds no package group " +
                                 std::to_string(groupId.id) + "; the list stays empty");
        reportedMissingGroup_ = true;
        return {};
    }
}

std::vector<UIIAPPackage*> UIIAPPackageGroup::Cards() const {
    std::vector<UIIAPPackage*> cards;
    for (size_t i = 0; i < Records().size() && i < container.uiList.size(); ++i)
        if (UIIAPPackage* card = container.uiList[i].Get()) cards.push_back(card);
    return cards;
}

void UIIAPPackageGroup::OnNotify(IObservable*, const Scopes&) {
    const std::vector<InStorePackage*> records = CurrentRecords();
    if (!container.defaultTemplate) {
        // The list's first card is the template of the others, never a card of its own: bound to
        // a record it would be the first instance, and a package with its own template at its
        // place would lose the list's look for every package after it.
        const auto cards = gameObject().GetComponentsInChildren<UIIAPPackage>(true);
        if (!cards.empty()) {
            container.defaultTemplate = platform::Ref<UIIAPPackage>(cards.front());
            cards.front()->gameObject().SetActive(false);
        }
    }
    // Records are only ever added at the end of a group (and of the store), so the card at a
    // place keeps the record, and the template, it was made for.
    container.SetList(&gameObject(), records, UIPackageContainer::OnUpdate([](InStorePackage* const& record, UIIAPPackage& card) {
                          card.SetData(*record);
                          if (const IAPPackage* package = record->Package()) card.gameObject().SetName(package->productId);
                      }));
    OnPostUpdatePackages();
    // A layout group lays out again only when told: cards come and go without its noticing.
    if (auto* layout = GetComponent<platform::LayoutGroup>()) layout->SetDirty();
}

}  // namespace gatehold
