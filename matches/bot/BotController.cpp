/*
 * Plays a board through that board's own operations, first from a list of recorded actions, then
 * by choices of its own. SetUserGameAction or SetAutoplay picks the mode and leaves the component
 * disabled; Prepare has to follow, to rewind the cursor and enable it. From then on Update takes
 * at most one step a frame: a due recorded action through PerformAction, whose result advances,
 * delays or ends the replay, or DoAutoAction once NextAction gives none. The cursor next_ ties
 * these together: at the end of Actions there is nothing to replay.
 */
#include "matches/bot/BotController.h"

#include <algorithm>
#include <exception>
#include <vector>

#include "battle/GameConfig.h"
#include "battle/board/ActorSlot.h"
#include "battle/board/CharacterController.h"
#include "battle/heroes/HeroController.h"
#include "battle/hub/GameBroker.h"
#include "battle/match/MatchTrace.h"
#include "framework/boot/GlobalConfig.h"
#include "framework/data/UserProperty.h"
#include "matches/bot/FakeName.h"
#include "matches/records/MatchRecordCheck.h"
#include "platform/Log.h"
#include "platform/engine/Time.h"

namespace gatehold {

namespace {

using ActionType = GameMatchData::ActionType;
using Result = BotController::ActionResult;

bool Verbose() {
    const GlobalConfig* config = GlobalConfig::Ins();
    return config && config->verboseLog;
}

float ActionInterval() {
    const GameConfig* config = GameConfig::Ins();
    // Two seconds without a config. The floor keeps a tuning of 0 from giving a step every frame.
    return std::max(BotController::kMinActionInterval, config ? config->botActionInterval : 2.0f);
}

// The first of the board's heroes standing on slot `id`.
HeroController* HeroOnSlot(CharacterController& board, int32_t id) {
    for (auto& hero : board.Heros)
        if (hero && hero->Slot && hero->Slot->id == id) return hero.Get();
    return nullptr;
}

ActorSlot* FreeSlot(CharacterController& board, int32_t id) {
    for (ActorSlot* slot : board.FreeSlots)
        if (slot && slot->id == id) return slot;
    return nullptr;
}

// The type on the board whose next level costs least (the first in the hero map on ties); none
// when every type on the board is at the top.
HeroData* CheapestLevelUp(CharacterController& board) {
    HeroData* cheapest = nullptr;
    for (auto& [type, heroes] : board.HeroIdMap) {
        // A type whose list is empty does not count as being on the board.
        if (heroes.empty()) continue;
        HeroData* entry = board.FindDeckData(type);
        if (!entry || entry->Level >= entry->MaxLevel()) continue;
        if (!cheapest || entry->LevelUpCost() < cheapest->LevelUpCost()) cheapest = entry;
    }
    return cheapest;
}

}  // namespace

const char* BotController::ResultName(ActionResult result) {
    switch (result) {
        case ActionResult::SUCCESS:
            return "SUCCESS";
        case ActionResult::KEEP:
            return "KEEP";
        case ActionResult::ABORT:
            return "ABORT";
    }
    return "ABORT";
}

const GameMatchData::IngameAction* BotController::NextAction() const {
    return next_ < gameMatchData.Actions.size() ? &gameMatchData.Actions[next_] : nullptr;
}

CharacterController* BotController::Character() {
    // Looked up on first use and kept; while none is found, each call looks again.
    if (!character_) character_ = platform::Ref<CharacterController>(gameObject().GetComponent<CharacterController>());
    return character_.Get();
}

void BotController::SetUserGameAction(gatehold::GameMatchData machtData, bool traceChoice) {
    if (Verbose()) {
        platform::Log::Verbose("Player Profile");
        platform::Log::Verbose("Id: " + MatchRecordCheck::LogText(machtData.id));
        platform::Log::Verbose("Name: " + MatchRecordCheck::LogText(machtData.PlayerName));
        platform::Log::Verbose("Trophy: " + std::to_string(machtData.Trophy));
        platform::Log::Verbose("Power: " + std::to_string(machtData.DeckPower));
    }
    SetEnabled(false);
    gameMatchData = std::move(machtData);
    // Parked at the end, so NextAction gives none until Prepare sets the cursor back to 0.
    next_ = gameMatchData.Actions.size();
    // Clears an earlier cap, so SetActionLimit has to be called after this method; Prepare leaves
    // the cap alone.
    actionLimit = -1;
    autoplay_ = false;
    IsCoach = gameMatchData.Deck.empty();
    CharacterController* board = Character();
    if (!board) return;
    if (IsCoach) {
        // The coach plays the deck the board was set up with.
        board->Trophy = 0;
        board->PlayerName = "Coach";
    } else {
        std::vector<HeroData> deck;
        deck.reserve(gameMatchData.Deck.size());
        for (const auto& hero : gameMatchData.Deck) deck.emplace_back(hero.Id, hero.Class);
        board->SetUp(std::move(deck));
        board->Trophy = gameMatchData.Trophy;
        // Nobody meets themselves by name, nor a nameless opponent.
        const std::string& name = gameMatchData.PlayerName;
        board->PlayerName = name.empty() || name == UserProperty::PlayerName() ? FakeName::RandomName(board->Rng) : name;
    }
    if (traceChoice && MatchTrace::On()) {
        if (IsCoach)
            MatchTrace::Line("opponent: Coach");
        else
            MatchTrace::Line("opponent: " + board->PlayerName + ", " + std::to_string(board->Trophy) + " trophies, " +
                             std::to_string(gameMatchData.Deck.size()) + " heroes, " +
                             std::to_string(gameMatchData.Actions.size()) + " actions");
    }
    // Sent last, so that listeners find the new name, trophies and deck on the board.
    GameBroker::Notify(GameBroker::Scope::Opponent);
}

void BotController::SetAutoplay() {
    SetEnabled(false);
    // With an empty record NextAction gives none from the start, so Update goes straight to own
    // steps. The empty deck does not make this the coach: IsCoach is cleared below.
    gameMatchData = gatehold::GameMatchData();
    next_ = 0;
    actionLimit = -1;
    IsCoach = false;
    autoplay_ = true;
}

void BotController::Prepare() {
    firstAutoAction = true;
    SetEnabled(true);
    elapsedTime = 0;
    actionCount = 0;
    ReplayedCount = KeptCount = AbortedCount = OwnActionCount = 0;
    nextKept_ = false;
    CharacterController* board = Character();
    const GameConfig* config = GameConfig::Ins();
    const RankConfig* rank = config && board ? config->FindRankByTrophy(board->Trophy) : nullptr;
    // Without a rank the chance is 0, which leaves only the steps firstAutoAction lets through:
    // those up to the first purchase or the first step that finds no room.
    actionChance = autoplay_ ? 1.0f : rank ? rank->botActionChance : 0.0f;
    next_ = 0;
    // Two clocks are in use: recorded times are compared with elapsedTime, which starts at 0 here,
    // while own steps are timed on the platform's running clock.
    if (const IngameAction* action = NextAction())
        nextActionTime = action->Time;
    else
        autoActionTime = platform::Time::time() + ActionInterval();
}

void BotController::Update() {
    // An action already due in this frame is still carried out; the next frame is not run.
    if (actionLimit != -1 && actionCount >= actionLimit) SetEnabled(false);
    elapsedTime += platform::Time::deltaTime();
    if (const IngameAction* action = NextAction()) {
        // While a recorded action waits, no own step is taken, so the record keeps its order.
        // Actions whose time has already passed are caught up one per frame.
        if (elapsedTime < nextActionTime) return;
        const ActionResult result = PerformAction(*action);
        // Traced before the switch, because next_ and nextKept_ must still describe this action:
        // Advance would shift its number, and the KEEP case would silence its first wait.
        TraceOutcome(*action, result);
        switch (result) {
            case ActionResult::SUCCESS:
                ++actionCount;
                ++ReplayedCount;
                Advance();
                break;
            case ActionResult::KEEP:
                if (!nextKept_) ++KeptCount;
                nextKept_ = true;
                // Counted from the due time, not from now: an action due at 12.0 is tried again at
                // 12.5, then 13.0. The actions behind it keep their recorded times.
                nextActionTime += kRetryDelay;
                break;
            case ActionResult::ABORT:
                ++AbortedCount;
                StopReplay();
                break;
        }
        return;
    }
    if (platform::Time::time() < autoActionTime) return;
    DoAutoAction();
    // Counted from now, so a late step does not cause a burst: due at 20.0 but run at 20.3, with
    // an interval of 2, the next comes at 22.3.
    autoActionTime = platform::Time::time() + ActionInterval();
}

void BotController::Advance() {
    ++next_;
    // Cleared so that the next action's first KEEP is counted and traced again.
    nextKept_ = false;
    if (const IngameAction* action = NextAction())
        nextActionTime = action->Time;
    else
        autoActionTime = platform::Time::time() + ActionInterval();
}

void BotController::StopReplay() {
    // Drops the rest of the record by moving the cursor only; Actions stays whole, so Prepare can
    // replay it from the start.
    next_ = gameMatchData.Actions.size();
    nextKept_ = false;
    autoActionTime = platform::Time::time() + ActionInterval();
}

void BotController::TraceOutcome(const IngameAction& action, ActionResult result) const {
    // A wait is said once; its retries would only repeat it.
    if (!MatchTrace::On() || (result == ActionResult::KEEP && nextKept_)) return;
    // Read directly because Character() is not const; PerformAction has already filled it in when
    // there is a board.
    const CharacterController* board = character_.Get();
    MatchTrace::Line(std::string("replay ") + (board ? MatchTrace::Side(*board) : "opponent") + " #" + std::to_string(next_ + 1) +
                     " " + action.ToString() + ": " + ResultName(result));
}

BotController::ActionResult BotController::PerformAction(const IngameAction& action) {
    if (Verbose()) platform::Log::Verbose("Bot Action: " + action.ToString());
    CharacterController* board = Character();
    if (!board) return ActionResult::ABORT;
    const int32_t first = action.FirstSlot();
    const int32_t second = action.SecondSlot();
    try {
        switch (action.Type) {
            case ActionType::BUY_HERO: {
                ActorSlot* slot = FreeSlot(*board, action.Slot);
                // A type the deck lacks never becomes buyable, and a board without room gets
                // none while the actions that would make room wait behind this one.
                if (!slot || !board->FindDeckData(action.Hero) || !board->SlotAvailable()) return ActionResult::ABORT;
                // What could never succeed was ruled out above, so a refusal here is taken as
                // temporary and retried.
                return board->BuyHero(action.Hero, slot) ? ActionResult::SUCCESS : ActionResult::KEEP;
            }
            case ActionType::SWAP_HERO:
            case ActionType::MERGE_HERO: {
                HeroController* hero1 = HeroOnSlot(*board, first);
                HeroController* hero2 = HeroOnSlot(*board, second);
                if (!hero1 || !hero2) return ActionResult::ABORT;
                const bool done = action.Type == ActionType::SWAP_HERO ? board->DoSwapHero(hero1, hero2)
                                                                        : board->DoMergeHero(hero1, hero2);
                // A refused swap or merge ends the replay, unlike a refused purchase or level-up,
                // which waits.
                return done ? ActionResult::SUCCESS : ActionResult::ABORT;
            }
            case ActionType::LEVEL_UP_HERO: {
                const HeroData* entry = board->FindDeckData(action.Hero);
                // A type the board lacks, or one already at the top, is passed over.
                if (!entry) {
                    platform::Log::Error("Hero Data " + std::to_string(action.Hero) + " not found!");
                    return ActionResult::SUCCESS;
                }
                if (entry->Level >= entry->MaxLevel()) return ActionResult::SUCCESS;
                // Refused only for gold, which comes with time.
                return board->LevelUpHero(action.Hero) ? ActionResult::SUCCESS : ActionResult::KEEP;
            }
            case ActionType::CHANGE_SLOT: {
                HeroController* hero = HeroOnSlot(*board, first);
                ActorSlot* slot = FreeSlot(*board, second);
                if (!hero || !slot) return ActionResult::ABORT;
                return board->DoHeroChangeSlot(hero, slot) ? ActionResult::SUCCESS : ActionResult::ABORT;
            }
            case ActionType::SELL_HERO:
            case ActionType::UNLOCK_SLOT:
            case ActionType::UPDATE_FORMATION:
                // These leave the board untouched, yet count as replayed and let the record go on.
                return ActionResult::SUCCESS;
        }
    } catch (const std::exception& e) {
        // An exception from a board operation ends the replay instead of escaping into Update.
        if (Verbose()) platform::Log::Verbose(std::string("Can not Perform Bot Action with message : ") + e.what());
        return ActionResult::ABORT;
    }
    // Reached only by a Type outside the cases above, since each of them returns.
    return ActionResult::ABORT;
}

void BotController::DoAutoAction() {
    CharacterController* board = Character();
    if (!board) return;
    // Drawn even where it cannot matter: every own step takes one draw from the board's stream.
    const float draw = board->Rng.Value();
    // With a chance of 0.3, a draw of 0.29 acts and one of 0.3 rests. Autoplay and the opening
    // steps ignore the draw.
    if (!autoplay_ && draw >= actionChance && !firstAutoAction) return;
    // Counts towards actionLimit even if nothing gets done below; OwnActionCount rises only on
    // success.
    ++actionCount;
    const bool room = board->SlotFree() && board->SlotAvailable();
    const HeroDeck* cheapest = room ? board->FindHeroMinBuyCost() : nullptr;
    const int64_t buyCost = cheapest ? static_cast<int64_t>(board->GetBuyCost(cheapest->detailId)) : 0;
    const auto gold = static_cast<int64_t>(board->Gold);
    // A level-up first when it is worth no more than a few heroes (a board that bought at every
    // step would otherwise spend all on heroes whose price climbs past the levels, and its types
    // would stay low), or when the gold covers twice its price.
    HeroData* level = CheapestLevelUp(*board);
    const int64_t levelCost = level ? static_cast<int64_t>(level->LevelUpCost()) : 0;
    // With a hero at 50, a level-up at 150 goes first (150 <= 3 * 50), while one at 200 needs 400
    // gold. Without room there is no hero price, so only the doubled price counts.
    const bool levelFirst = level && ((cheapest && levelCost <= kLevelWorth * buyCost) || gold >= 2 * levelCost);
    if (levelFirst && gold >= levelCost) {
        // One attempt uses up the step, even when the board refuses it.
        if (board->LevelUpHero(level->DetailId())) ++OwnActionCount;
        return;
    }
    if (room) {
        // Saving for that level-up.
        if (levelFirst) return;
        // Only a purchase that succeeds ends the guaranteed opening steps, so a bot short of gold
        // keeps trying at every interval.
        if (cheapest && gold >= buyCost && board->BuyHero(cheapest->detailId)) {
            firstAutoAction = false;
            ++OwnActionCount;
            if (Verbose()) platform::Log::Verbose("Bot Auto Buy");
        }
        return;
    }
    firstAutoAction = false;
    const int32_t maxStar = [] {
        const GameConfig* config = GameConfig::Ins();
        // With 0 as the top grade, no hero of grade 0 or above merges, and the step falls through
        // to the level-up at the end.
        return config ? config->MaxStar() : 0;
    }();
    for (auto& [type, heroes] : board->HeroIdMap) {
        // Grades in the order each first occurs in the type's list; the highest cannot merge.
        std::vector<std::pair<int32_t, std::vector<HeroController*>>> grades;
        for (auto& ref : heroes) {
            HeroController* hero = ref.Get();
            if (!hero) continue;
            // Stars 1, 2, 1, 2 give the groups 1 and 2 with two heroes each, and the first and
            // third hero are merged.
            auto it = std::find_if(grades.begin(), grades.end(), [&](const auto& g) { return g.first == hero->Star(); });
            if (it == grades.end()) grades.push_back({hero->Star(), {hero}});
            else it->second.push_back(hero);
        }
        for (auto& [star, group] : grades) {
            if (star >= maxStar || group.size() < 2) continue;
            if (board->DoMergeHero(group[0], group[1])) {
                ++OwnActionCount;
                if (Verbose()) platform::Log::Verbose("Bot Auto Merge");
            }
            // Leaves after the first pair tried, merged or refused. That keeps to one operation a
            // step and avoids looping on over a HeroIdMap the merge may have changed.
            return;
        }
    }
    // Nothing to buy or merge: a full board still grows.
    if (HeroData* entry = CheapestLevelUp(*board); entry && board->Gold >= entry->LevelUpCost() &&
                                                  board->LevelUpHero(entry->DetailId()))
        ++OwnActionCount;
}

}  // namespace gatehold
