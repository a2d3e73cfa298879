#include "matches/records/GameMatchData.h"

#include "battle/HeroData.h"
#include "framework/boot/GlobalConfig.h"
#include "platform/Log.h"

namespace gatehold {

void GameMatchData::SetMatchData(const std::vector<HeroData>& heroOnDeck, const LineUpFormation& lineUpFormation) {
    Deck.clear();
    LineUp.clear();
    for (const HeroData& hero : heroOnDeck) Deck.push_back({hero.DetailId(), hero.Class});
    for (const HeroData* hero : lineUpFormation.heros)
        if (hero) LineUp.push_back({hero->DetailId(), hero->Class});
}

void GameMatchData::AddAction(float time, ActionType type, int32_t heroDetailId, int32_t slot1, int32_t slot2) {
    Actions.push_back({time, type, heroDetailId, PackSlots(slot1, slot2)});
    if (const GlobalConfig* config = GlobalConfig::Ins(); !config || !config->verboseLog) return;
    platform::Log::Verbose("Action " + std::to_string(static_cast<int32_t>(type)) + " hero " + std::to_string(heroDetailId) +
                           " slot " + std::to_string(Actions.back().Slot));
}

}  // namespace gatehold
