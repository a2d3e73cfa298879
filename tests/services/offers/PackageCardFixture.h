#pragma once
// What the package card and list tests share: the screen tests' player with coins (11) and cash
// (12) and the stats "Vip" and "Remove Ads", a package asset of their own, and card prefabs
// built in code: "Test/Card" (every part) and "Test/OwnCard" (a package's own template, its
// title alone beside the button).
//
// Packages: 11 "gatehold.cash.small" (100 cash, always on), 12 "gatehold.starter" (always on,
// promoted 60 minutes from activation under "gatehold.starter.promo"), 21 "gatehold.value.one"
// and 22 "gatehold.value.two" (value packs, activated by the game; 21 promoted 300 minutes under
// "gatehold.value.one.promo" and drawn on "Test/OwnCard"), 31 "gatehold.patron.removeads" (sets
// "Remove Ads", activated by the game) and 3001 "gatehold.vip" (30 cash and "Vip", always on).
#include <string>
#include <vector>

#include "framework/data/UserProperty.h"
#include "platform/engine/Resources.h"
#include "platform/ui/Button.h"
#include "presentation/widgets/UICountDownTime.h"
#include "presentation/widgets/UIReward.h"
#include "presentation/widgets/UIRewardDetail.h"
#include "services/IAPPackageAsset.h"
#include "services/UserStore.h"
#include "services/offers/UIIAPPackage.h"
#include "tests/app/UiScreenFixture.h"
#include "tests/services/StoreFixture.h"

namespace gatehold::test {

inline std::vector<std::string> PackageRowList() {
    const std::string cash = R"(, "icon": "Icons/Cash", "reward": {"currencies": [{"contentId": 12, "amount": {"min": 100, "max": 100}}]})";
    return {
        PackageRow(11, 1, "gatehold.cash.small", R"(, "description": "100 diamonds")" + cash),
        PackageRow(12, 1, "gatehold.starter",
                   R"(, "promoteOnActive": true, "promoteDuration": 60, "promoteProductId": "gatehold.starter.promo")"),
        PackageRow(21, 2, "gatehold.value.one",
                   R"(, "activeOnLoad": false, "description": "A bundle", "icon": "Icons/Value",
                      "promoteOnActive": true, "promoteDuration": 300, "promoteProductId": "gatehold.value.one.promo",
                      "promotionTitle": "New rank offer", "promotionDescription": "Bigger, for five hours",
                      "promotionIcon": "Icons/Promo", "customCard": "Test/OwnCard",
                      "reward": {"currencies": [{"contentId": 11, "amount": {"min": 50, "max": 50}},
                                                {"contentId": 12, "amount": {"min": 5, "max": 5}}]})"),
        PackageRow(22, 2, "gatehold.value.two", R"(, "activeOnLoad": false)"),
        PackageRow(31, 1, "gatehold.patron.removeads",
                   R"(, "activeOnLoad": false, "reward": {"stats": [{"statId": 21, "displayName": "Remove Ads",
                      "value": {"m_Type": "Int", "m_IntValue": 1}}]})"),
        PackageRow(3001, 1, "gatehold.vip",
                   R"(, "reward": {"currencies": [{"contentId": 12, "amount": {"min": 30, "max": 30}}],
                      "stats": [{"statId": 20, "displayName": "Vip", "value": {"m_Type": "Int", "m_IntValue": 1}}]})"),
    };
}
inline std::string PackageRows() { return StoreAsset(PackageRowList()); }

class PackageCardFixture : public UiScreenFixture {
protected:
    void SetUp() override {
        UiScreenFixture::SetUp();
        WriteDefinitions(R"({
            "currencies": [
                {"id": 11, "name": "Coin", "initialValue": 100, "icon": "UI/Icons/Coin"},
                {"id": 12, "name": "Cash", "icon": "UI/Icons/Cash"}],
            "userData": {"id": 1, "name": "Player", "stats": [
                {"id": 7, "name": "Rank", "type": "Int", "initValue": {"m_Type": "Int", "m_IntValue": 1}},
                {"id": 20, "name": "Vip", "type": "Int", "initValue": {"m_Type": "Int", "m_IntValue": 0}},
                {"id": 21, "name": "Remove Ads", "type": "Int", "initValue": {"m_Type": "Int", "m_IntValue": 0}}]}})");
        WriteStore(PackageRows());
        platform::Resources::RegisterPrefab("Test/Card", [](platform::GameObject& root) { BuildCard(root); });
        platform::Resources::RegisterPrefab("Test/OwnCard", [](platform::GameObject& root) {
            auto* button = Part<platform::Button>("Take", &root);
            auto* title = Label("Title", &root);
            root.AddComponent<UIIAPPackage>([&](UIIAPPackage& c) {
                c.button = button;
                c.titleText = title;
            });
        });
    }

    void WriteStore(const std::string& json) {
        Put(config_ / "GameAssets/IAPPackageAsset.json", json);
        IAPPackageAsset::Reload();
    }
    static UserStore& Store() { return *UserStore::Ins(); }
    static const IAPPackage* Package(int id) { return IAPPackageAsset::Ins()->Find(id); }
    static InStorePackage* Activate(int id) { return Store().ActivePackage(Package(id)); }

    // Every part of a card on `root`: icon, title, description, one reward cell, the promotion
    // node with its badge, text and countdown, and the take button.
    static void BuildCard(platform::GameObject& root, int packageId = 0) {
        auto* icon = Picture("Icon", &root);
        auto* title = Label("Title", &root);
        auto* description = Label("Description", &root);
        platform::GameObject* rewardsNode = platform::GameObject::Create("Rewards", &root);
        platform::GameObject* cell = platform::GameObject::Create("Reward", rewardsNode);
        auto* cellAmount = Label("Amount", cell);
        cell->AddComponent<UIReward>([&](UIReward& r) {
            r.amountText = cellAmount;
            r.prefixX = true;
        });
        auto* rewards = rewardsNode->AddComponent<UIRewardDetail>();
        platform::GameObject* promotion = platform::GameObject::Create("Promotion", &root);
        auto* badge = Picture("Badge", promotion);
        auto* promotionText = Label("Text", promotion);
        platform::GameObject* timeNode = platform::GameObject::Create("Time", promotion);
        auto* timeLabel = Label("Label", timeNode);
        auto* countdown = timeNode->AddComponent<UICountDownTime>([&](UICountDownTime& c) { c.timeText = timeLabel; });
        auto* button = Part<platform::Button>("Take", &root);
        root.AddComponent<UIIAPPackage>([&](UIIAPPackage& c) {
            c.packageId = packageId;
            c.icon = icon;
            c.button = button;
            c.titleText = title;
            c.descriptionText = description;
            c.rewards = rewards;
            c.promotionNode = promotion;
            c.promotionIcon = badge;
            c.promotionTime = countdown;
            c.promotionDescription = promotionText;
        });
    }
    // A card of a layout showing `packageId`, under `parent` (a root when none).
    static UIIAPPackage* PlacedCard(int packageId, platform::GameObject* parent = nullptr) {
        platform::GameObject* node = platform::GameObject::Create("Card", parent);
        BuildCard(*node, packageId);
        return node->GetComponent<UIIAPPackage>();
    }

    static std::string Title(const UIIAPPackage& card) { return card.titleText->text; }
    static bool Takeable(const UIIAPPackage& card) { return card.button->interactable; }
    static bool PromotionShown(const UIIAPPackage& card) { return card.promotionNode->ActiveSelf(); }
    static std::string Countdown(const UIIAPPackage& card) { return card.promotionTime->timeText->text; }
    // The amounts the card's reward cells show, in order.
    static std::vector<std::string> RewardAmounts(const UIIAPPackage& card) {
        std::vector<std::string> out;
        for (UIReward* cell : card.rewards->gameObject().GetComponentsInChildren<UIReward>())
            out.push_back(cell->amountText->text);
        return out;
    }
    static void Frames(int count) {
        for (int i = 0; i < count; ++i) Frame();
    }
};

}  // namespace gatehold::test
