#include "services/offers/UIIAPPackage.h"

#include <algorithm>

#include "framework/data/LocalData.h"
#include "framework/time/TickInterval.h"
#include "platform/Log.h"
#include "platform/WallClock.h"
#include "platform/engine/Resources.h"
#include "platform/ui/LayoutGroup.h"
#include "services/IAPPackage.h"
#include "services/IAPPackageProcess.h"
#include "services/InStorePackage.h"
#include "services/UserStore.h"

namespace gatehold {
namespace {

// The promotion's own text while it runs; a promotion authored without one keeps the normal.
const std::string& PromotedOr(bool promoted, const std::string& promotion, const std::string& normal) {
    return promoted && !promotion.empty() ? promotion : normal;
}

}  // namespace

UIIAPPackage* UIIAPPackage::OwnTemplate(const InStorePackage* record) {
    const IAPPackage* package = record ? record->Package() : nullptr;
    if (!package || !package->customCard) return nullptr;
    platform::GameObject* prefab = platform::Resources::LoadPrefab(package->customCard.path);
    UIIAPPackage* card = prefab ? prefab->GetComponent<UIIAPPackage>() : nullptr;
    if (!card)
        platform::Log::Error("UIIAPPackage: the card template \"" + package->customCard.path + "\" of package " +
                             std::to_string(package->id) + " is not a prefab with a UIIAPPackage; the default card shows it");
    return card;
}

void UIIAPPackage::MissingParts(std::vector<std::string>& missing) const {
    Need(missing, "button", button);
    Need(missing, "titleText", titleText);
}

InStorePackage* UIIAPPackage::Record() const {
    if (!bound_) return nullptr;
    UserStore* store = UserStore::Ins();
    return store ? store->Find(boundPackageId_) : nullptr;
}

const IAPPackage* UIIAPPackage::Package() const {
    const InStorePackage* record = Record();
    return record ? record->Package() : nullptr;
}

std::string UIIAPPackage::ProductId() const {
    const InStorePackage* record = Record();
    const IAPPackage* package = record ? record->Package() : nullptr;
    if (!package) return "";
    if (record->OnPromoted() && !package->promoteProductId.empty()) return package->promoteProductId;
    return package->productId;
}

void UIIAPPackage::OnCreated() {
    // The tick paces the promotion's countdown only; a card without a promotion has none.
    StopTick();
    platform::Ref<UIIAPPackage> self(this);
    if (button) click_.Hook(*button, [self] {
        if (self) self->OnPurchaseClicked();
    });
}

void UIIAPPackage::OnEnable() { UpdateUI(); }

void UIIAPPackage::Start() {
    // A card of a layout shows its own package; one a list bound keeps the list's record.
    UserStore* store = UserStore::Ins();
    if (store && !bound_ && store->Contains(packageId)) SetData(*store->Find(packageId));
}

void UIIAPPackage::OnDestroy() {
    click_.Unhook();
    tick_.Unhook();
}

void UIIAPPackage::SetData(const InStorePackage& inStorePackage) {
    bound_ = true;
    boundPackageId_ = inStorePackage.DetailId();
    UpdateUI();
}

float UIIAPPackage::PromotionSecondsLeft(const InStorePackage& record) const {
    const double left = (record.promotionEndTime - platform::WallClock::Current()->LocalNow()).TotalSeconds();
    return left > 0 ? static_cast<float>(left) : 0.0f;
}

void UIIAPPackage::StopTick() {
    tick_.Unhook();
    if (TickInterval* ticker = tick_.Ticker(*this)) ticker->SetEnabled(false);
}

void UIIAPPackage::UpdateUI() {
    if (button) button->interactable = false;
    const InStorePackage* record = Record();
    const IAPPackage* package = record ? record->Package() : nullptr;
    // A card without a record shows no promotion, whatever its layout left showing.
    const bool promoted = package && record->OnPromoted();
    if (promotionNode) promotionNode->SetActive(promoted);
    if (promotionTime) promotionTime->gameObject().SetActive(promoted);
    if (promotionIcon) promotionIcon->gameObject().SetActive(promoted);
    if (promotionDescription) promotionDescription->gameObject().SetActive(promoted);
    if (!package) {
        StopTick();
        return;
    }
    if (button) button->interactable = true;
    if (icon) {
        icon->sprite = package->icon.path;
        icon->SetNativeSize();
    }
    if (rewards) {
        rewards->SetData(package->reward);
        if (auto* layout = rewards->GetComponent<platform::LayoutGroup>()) layout->SetDirty();
    }

    if (promoted) {
        platform::Ref<UIIAPPackage> self(this);
        tick_.Hook(*this, [self] {
            if (self) self->OnPromotionTick();
        });
        if (TickInterval* ticker = tick_.Ticker(*this)) ticker->Restart();
        if (promotionTime) promotionTime->StartWithDuration(PromotionSecondsLeft(*record));
        if (promotionIcon) promotionIcon->sprite = package->promotionIcon.path;
        if (promotionDescription) promotionDescription->SetText(package->promotionDescription);
    } else {
        StopTick();
    }
    if (titleText) titleText->SetText(PromotedOr(promoted, package->promotionTitle, package->name));
    if (descriptionText) descriptionText->SetText(PromotedOr(promoted, package->promotionDescription, package->description));
}

void UIIAPPackage::OnPromotionTick() {
    const InStorePackage* record = Record();
    if (!record || !record->OnPromoted()) {
        UpdateUI();
        return;
    }
    if (promotionTime) promotionTime->StartWithDuration(PromotionSecondsLeft(*record));
}

void UIIAPPackage::OnPurchaseClicked() {
    if (!Record()) return;
    const std::string productId = ProductId();
    bool granted = false;
    {
        // What the package grants, the end of its promotion and whatever the grant's listeners
        // change reach the files together: a kill leaves the package taken or not taken.
        LocalData::WriteTogether purchase;
        granted = IAPPackageProcess::ProcessPurchase(productId);
    }
    if (!granted) return;
    // The promotion ended with the grant; the store says so to nobody, so the card shows it now.
    UpdateUI();
    if (onPerformPurchase) {
        auto callback = onPerformPurchase;  // the callback may replace itself
        callback(*this);
    }
}

}  // namespace gatehold
