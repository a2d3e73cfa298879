#pragma once
// What the deck and collection tests share, on the hero-card fixture: five heroes (the owned
// commons Knight and Mage, the owned rares Rogue and Cleric, the locked legend Archer), each with
// its fragments in that order, then a fragment naming no hero and one more hero's fragment
// after it; three decks of three written over the new player's; the shipped texts, the drop's sound; and
// a "Hero" dialog that keeps the parameters it was shown with.
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "framework/boot/LocalizationTable.h"
#include "framework/data/UserSaveData.h"
#include "framework/items/UserDeck.h"
#include "platform/audio/AudioClip.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UISoundLibrary.h"
#include "presentation/views/Dialog.h"
#include "tests/progression/cards/CardsFixture.h"

namespace gatehold::test {

constexpr int32_t kKnightId = 101;
constexpr int32_t kMageId = 103;
constexpr int32_t kRogueId = 104;
constexpr int32_t kClericId = 105;
constexpr int32_t kArcherId = 102;  // locked
constexpr int32_t kLateId = 106;    // listed after the fragment without a hero

// Stands in for the hero card dialog: its name and the parameters of its last show.
class HeroDialogProbe : public Dialog {
    GATEHOLD_TYPE(HeroDialogProbe)
public:
    Hero* hero = nullptr;
    CardFragment* fragment = nullptr;
    int shows = 0;
    void OnWillShow(const ViewParams& params) override {
        hero = ParamOr<Hero*>(params, 0, nullptr);
        fragment = ParamOr<CardFragment*>(params, 1, nullptr);
        ++shows;
    }
};

class DeckFixture : public CardsFixture {
protected:
    void SetUp() override {
        CardsFixture::SetUp();
        platform::ComponentRegistry::Register<HeroDialogProbe>();
        const auto hero = [](int32_t id, const std::string& name, const char* rarity, int amount) {
            nlohmann::json item = HeroJson(id, name, {}, nlohmann::json::array({RarityValue(rarity), TargetValue("Front")}));
            item["initAmount"] = amount;
            return item;
        };
        nlohmann::json items = nlohmann::json::array(
            {hero(kKnightId, "Knight", "Common", 1), hero(kArcherId, "Archer", "Legend", 0), hero(kMageId, "Mage", "Common", 1),
             hero(kRogueId, "Rogue", "Rare", 1), hero(kClericId, "Cleric", "Rare", 1), hero(kLateId, "Late", "Common", 1)});
        for (auto [id, name] : std::vector<std::pair<int32_t, std::string>>{
                 {kKnightId, "Knight"}, {kArcherId, "Archer"}, {kMageId, "Mage"}, {kRogueId, "Rogue"}, {kClericId, "Cleric"}})
            items.push_back(Fragment(id + 100, name + " Fragment", id));
        items.push_back(Fragment(kStrayFragment + 10, "Lost Fragment", 199));
        items.push_back(Fragment(kLateId + 100, "Late Fragment", kLateId));
        Put(config_ / "GameAssets/ItemAsset.json", nlohmann::json{{"items", items}}.dump());
        ItemAsset::Reload();
        for (const char* name : {"Mage", "Rogue", "Cleric", "Late"}) RegisterModel(std::string("Battle/Heroes/") + name);

        // The shipped texts (the class labels' key) and the drop's sound.
        Put(config_ / "Localization.json", ReadFile(ShippedConfig() / "Localization.json"));
        ASSERT_TRUE(LocalizationTable::Load().empty());
        platform::AudioClips::Register("UI/Sounds/CardDrop", 0.3f);

        UserSaveData* save = UserSaveData::Ins();
        save->decks = {UserDeck({kKnightId, kMageId, kRogueId}), UserDeck({kMageId, kRogueId, kClericId}), UserDeck({kClericId, kKnightId, kMageId})};
        save->usingDeckIdx = 0;
        save->guideChangeHero = true;
        platform::Resources::RegisterPrefab("UI/Dialogs/HeroDialog", [](platform::GameObject& root) {
            platform::RectTransform::Of(root).Stretch();
            root.AddComponent<HeroDialogProbe>([](HeroDialogProbe& d) { d.name = "Hero"; });
        });
    }

    static std::vector<int32_t> UsingDeck() { return UserSaveData::Ins()->UsingDeck()->heroIds; }
    static bool Played(const std::string& sound) {
        for (const std::string& played : platform::UISoundLibrary::Played())
            if (played == sound) return true;
        return false;
    }
};

}  // namespace gatehold::test
