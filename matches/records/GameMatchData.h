#pragma once
// A recorded match: a player's deck, line-up and every timed board action, stored so that
// other players can meet it. The local board writes its own as the player acts.
#include <cstdint>
#include <string>
#include <vector>

#include "battle/board/LineUpFormation.h"

namespace gatehold {

class HeroData;

class GameMatchData {
public:
    enum class ActionType : int32_t {
        BUY_HERO = 0,
        SWAP_HERO = 1,
        SELL_HERO = 2,
        UNLOCK_SLOT = 3,
        MERGE_HERO = 4,
        LEVEL_UP_HERO = 5,
        UPDATE_FORMATION = 6,
        CHANGE_SLOT = 7,
    };
    struct IngameAction {
        // Seconds of the record clock.
        float Time = 0;
        ActionType Type = ActionType::BUY_HERO;
        int32_t Hero = 0;
        // First slot id, with the second in the next byte when there is one.
        int32_t Slot = 0;
    };
    struct IngameHeroData {
        int32_t Id = 0;
        int32_t Class = 0;
    };

    // The document id; not stored.
    std::string id;
    std::string PlayerName;
    int32_t Trophy = 0;
    float DeckPower = 0;
    int32_t MapSkin = 0;
    int32_t Version = 1;
    std::vector<IngameHeroData> Deck;
    std::vector<IngameHeroData> LineUp;
    std::vector<IngameAction> Actions;

    GameMatchData() = default;
    explicit GameMatchData(int32_t version) : Version(version) {}

    // Deck and line-up become the (definition id, class) of each entry.
    void SetMatchData(const std::vector<HeroData>& heroOnDeck, const LineUpFormation& lineUpFormation);
    // `slot2` −1: the slot alone; else slot1 | slot2 << 8.
    void AddAction(float time, ActionType type, int32_t heroDetailId, int32_t slot1, int32_t slot2 = -1);
    static int32_t PackSlots(int32_t slot1, int32_t slot2) { return slot2 == -1 ? slot1 : (slot1 | (slot2 << 8)); }
};

}  // namespace gatehold
