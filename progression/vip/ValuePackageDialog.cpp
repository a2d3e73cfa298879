/*
 * Picks the value pack to offer and puts it on a card. Opening is refused when there is no record;
 * each showing then picks the record again, removes the custom card of the showing before, and
 * fills either a copy of the package's own template or the default card. Both kinds of card report
 * a purchase to the same handler, which closes the dialog.
 */
#include "progression/vip/ValuePackageDialog.h"

#include "battle/GameConfig.h"
#include "platform/Log.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "platform/ui/RectTransform.h"
#include "presentation/views/DialogManager.h"
#include "progression/RankHandler.h"
#include "services/IAPPackage.h"
#include "services/InStorePackage.h"
#include "services/UserStore.h"

namespace gatehold {
namespace {

bool NamedByARank(int32_t packageId) {
    const GameConfig* config = GameConfig::Ins();
    if (!config) return false;
    for (const RankConfig& row : config->rankConfigs)
        if (row.iapPackageId == packageId) return true;
    return false;
}

}  // namespace

InStorePackage* ValuePackageDialog::PackageToShow() {
    if (InStorePackage* latest = RankHandler::NewValuePackage()) return latest;
    UserStore* store = UserStore::Ins();
    if (!store) return nullptr;
    const auto& records = store->InStorePackages();
    // Walks from the back, so the last matching record in the store wins; null entries and
    // packages no rank names are passed over.
    for (auto it = records.rbegin(); it != records.rend(); ++it)
        if (*it && NamedByARank((*it)->DetailId())) return it->get();
    return nullptr;
}

ValuePackageDialog* ValuePackageDialog::Show() {
    if (!PackageToShow()) {
        platform::Log::Info("ValuePackageDialog: the player holds no value pack; nothing to show");
        return nullptr;
    }
    DialogManager* manager = DialogManager::Ins();
    return manager ? dynamic_cast<ValuePackageDialog*>(manager->Show(kName)) : nullptr;
}

UIIAPPackage* ValuePackageDialog::ShownCard() const {
    if (customCard_) return customCard_.Get();
    // The default card counts only while active, because OnWillShow switches it off when a custom
    // card replaces it or there is nothing to show.
    return defaultCard && defaultCard->gameObject().ActiveSelf() ? defaultCard.Get() : nullptr;
}

void ValuePackageDialog::OnCreated() {
    Dialog::OnCreated();
    // The card keeps this callback, so it holds a checked Ref and not a bare pointer to the
    // dialog.
    platform::Ref<ValuePackageDialog> self(this);
    if (defaultCard) defaultCard->onPerformPurchase = [self](UIIAPPackage&) {
        if (self) self->OnTaken();
    };
}

void ValuePackageDialog::OnTaken() {
    if (IsShown()) Hide();
}

void ValuePackageDialog::OnWillShow(const ViewParams& params) {
    Dialog::OnWillShow(params);
    // Done before the early returns below, so a custom card from the last showing is gone even
    // when this one finds no package.
    if (customCard_) {
        platform::Engine::Destroy(&customCard_->gameObject());
        customCard_.Reset();
    }
    if (!defaultCard) return;
    // Off until the end of the method, so an early return leaves no card with old data on screen.
    defaultCard->gameObject().SetActive(false);
    const InStorePackage* record = PackageToShow();
    const IAPPackage* package = record ? record->Package() : nullptr;
    if (!package) return;

    if (UIIAPPackage* own = UIIAPPackage::OwnTemplate(record)) {
        platform::GameObject* node = platform::Resources::Instantiate(&own->gameObject(), defaultCard->gameObject().Parent());
        UIIAPPackage* card = node ? node->GetComponent<UIIAPPackage>() : nullptr;
        if (card) {
            // In the default card's place: its anchors, position and sibling slot.
            platform::GameObject& place = defaultCard->gameObject();
            auto* from = place.GetComponent<platform::RectTransform>();
            auto* to = node->GetComponent<platform::RectTransform>();
            node->transform.SetLocalPosition(place.transform.LocalPosition());
            // Anchors and pivot are set before the anchored position, which is measured against
            // them. The size is not copied: the template keeps its own.
            if (from && to) {
                to->SetAnchorMin(from->AnchorMin());
                to->SetAnchorMax(from->AnchorMax());
                to->SetPivot(from->Pivot());
                to->SetAnchoredPosition(from->AnchoredPosition());
            }
            node->SetSiblingIndex(place.SiblingIndex() + 1);
            node->SetActive(true);
            platform::Ref<ValuePackageDialog> self(this);
            card->onPerformPurchase = [self](UIIAPPackage&) {
                if (self) self->OnTaken();
            };
            customCard_ = platform::Ref<UIIAPPackage>(card);
            card->SetData(*record);
            return;
        }
        platform::Log::Error("ValuePackageDialog: no copy of the card template \"" + package->customCard.path +
                             "\" of package " + std::to_string(package->id) + "; the dialog's card shows it");
        // A copy that lacks the card component is removed before the default card takes over, so
        // it does not stay under the dialog.
        if (node) platform::Engine::Destroy(node);
    }
    defaultCard->gameObject().SetActive(true);
    defaultCard->SetData(*record);
}

}  // namespace gatehold
