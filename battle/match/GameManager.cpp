/*
 * Runs a match from start to finish for both modes. A start takes the deck, activates the mode,
 * seeds and fills its two boards, stamps the start and then hands over to the phase manager. A
 * loss comes back through the callbacks hung on the modes, or by a direct call, and is acted on
 * only while the phase is still the play phase, so the phase is what keeps an end from being
 * handled twice. LastEndReason has to be written before the loss is reported, because the end
 * handlers only read it. The camera flash at the bottom is separate state, shared by the whole
 * process.
 */
#include "battle/match/GameManager.h"

#include <cmath>

#include "battle/GameConfig.h"
#include "battle/board/CharacterController.h"
#include "battle/dialogs/SurrenderDialog.h"
#include "battle/hub/GameBroker.h"
#include "battle/match/MatchTrace.h"
#include "battle/tutorial/TutorialHandler.h"
#include "framework/data/UserData.h"
#include "framework/data/UserProperty.h"
#include "framework/data/UserSaveData.h"
#include "framework/items/Hero.h"
#include "framework/items/UserInventory.h"
#include "matches/FireStore.h"
#include "matches/bot/BotController.h"
#include "matches/modes/PVPMode.h"
#include "matches/phases/PhaseManager.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Time.h"
#include "platform/engine/Tween.h"
#include "progression/MapSkinDetail.h"
#include "progression/quests/UserQuest.h"

namespace gatehold {

namespace {
// One flash for the whole process; the tween is kept so that a new hit can stop the fade still
// running.
struct HitFlash {
    float intensity = 0;
    platform::Tween::Ptr tween;
};
HitFlash& Flash() {
    static HitFlash flash;
    // The static initialiser registers the reset hook once, on first use. The hook calls Flash()
    // again only when it runs, by which time both statics exist.
    static const bool registered = [] {
        platform::Engine::RegisterReset([] { Flash() = HitFlash{}; });
        return true;
    }();
    (void)registered;
    return flash;
}
}  // namespace

void GameManager::OnCreated() { Executer.Bind(&gameObject()); }

void GameManager::Start() { BindModes(); }

// Start calls this, and so do PlayPVP and PlayCoop, so a match begun before Start still has its
// callbacks. The flag is needed because a second Add would report each loss twice. It is set even
// if a mode is absent, so both references must resolve by the first call.
void GameManager::BindModes() {
    if (modesBound_) return;
    modesBound_ = true;
    if (!Executer.IsBound()) Executer.Bind(&gameObject());
    if (PVPMode* mode = pvpMode.Get()) {
        mode->GameManager = platform::Ref<GameManager>(this);
        mode->onCharacterLose.Add([this](CharacterController* loser) { OnCharacterLosePVP(loser); });
    }
    if (GameMode* mode = coopMode.Get()) {
        mode->GameManager = platform::Ref<GameManager>(this);
        mode->onCharacterLose.Add([this](CharacterController* board) { OnCharacterLoseCoop(board); });
    }
}

// Goes negative once the period is over: with TimeOut 30 it gives 2.5 at time 27.5 and -1 at time
// 31.
float GameManager::RemainingTime() const { return TimeOut - platform::Time::time(); }

// Looked up on first use and cached; while the object has no such component the result is null and
// the next call looks again. The method's name hides the class inside GameManager, which is why
// the type is written with its namespace.
PhaseManager* GameManager::PhaseManager() {
    if (!phaseManager_) phaseManager_ = platform::Ref<gatehold::PhaseManager>(gameObject().GetComponent<gatehold::PhaseManager>());
    return phaseManager_.Get();
}

// Activates the given mode's object and deactivates the other; null deactivates both. HideAllMode
// differs in that it leaves CurrentMode as it was.
void GameManager::SetMode(GameMode* gameMode) {
    CurrentMode = platform::Ref<GameMode>(gameMode);
    if (PVPMode* mode = pvpMode.Get()) mode->gameObject().SetActive(gameMode == mode);
    if (GameMode* mode = coopMode.Get()) mode->gameObject().SetActive(gameMode == mode);
}

void GameManager::HideAllMode() {
    if (PVPMode* mode = pvpMode.Get()) mode->gameObject().SetActive(false);
    if (GameMode* mode = coopMode.Get()) mode->gameObject().SetActive(false);
}

void GameManager::PlayPVPWithCoach() {
    // Set before PlayPVP, which does not touch the flag itself, so it is already in place when the
    // phase changes.
    if (PVPMode* mode = pvpMode.Get()) mode->PlayWithCoach = true;
    PlayPVP();
}

std::vector<HeroData> GameManager::TakeMatchDeck(const char* caller) {
    std::vector<int32_t> chosen;
    // The swap empties NextMatchDeck at once, so the choice is used up even if the start then
    // fails for lack of a board.
    chosen.swap(NextMatchDeck);
    std::vector<HeroData> heroes;
    if (!chosen.empty()) {
        // The chosen heroes, each at the class of the player's card or the definition's first.
        const UserInventory* inventory = UserInventory::Ins();
        for (int32_t id : chosen) {
            const Hero* card = inventory ? inventory->Find<Hero>(id) : nullptr;
            // The player's own card wins, with its class; otherwise the definition's class is
            // used, raised to 1 if it is lower.
            heroes.push_back(card ? HeroData(*card) : HeroData(id, std::max(1, HeroDetail(id).Class())));
        }
        return heroes;
    }
    if (const UserSaveData* save = UserSaveData::Ins()) {
        if (const UserDeck* using_ = save->UsingDeck()) {
            const std::vector<Hero*> owned = using_->ToHeroes();
            for (size_t i = 0; i < owned.size(); ++i) {
                // A card the player does not own (a damaged save) is left out, not a hole.
                if (!owned[i]) {
                    // ToHeroes is read in step with heroIds, so index i names the missing hero. Of
                    // five named heroes with one not owned, four go into the match.
                    platform::Log::Warning(std::string(caller) + ": the deck names hero " + std::to_string(using_->heroIds[i]) +
                                           ", which the player does not own; it is left out");
                    continue;
                }
                heroes.emplace_back(*owned[i]);
            }
        }
    }
    // Empty when there is neither a chosen deck nor a save with a deck in use; the callers go on
    // with an empty deck.
    return heroes;
}

// Clones each entry, so the two boards of a match get separate hero data. The callers give the
// copy to the local board and move the original into the other.
std::vector<HeroData> GameManager::CopyDeck(const std::vector<HeroData>& deck) {
    std::vector<HeroData> copy;
    copy.reserve(deck.size());
    for (const HeroData& entry : deck) copy.push_back(entry.Clone());
    return copy;
}

// Runs before SetUp on either board, so any draw made there already comes from this match's
// stream.
void GameManager::SeedBoards(CharacterController& local, CharacterController& other) {
    // Each board its own stream, both from the match's seed: one board's draws never shift the
    // other's.
    const uint64_t matchSeed = platform::Random::Default().NextUInt64();
    // XOR with two different constants gives two different seeds for every match seed, and the
    // same match seed gives the same pair again.
    local.Rng.Seed(matchSeed ^ 0x9E3779B97F4A7C15ULL);
    other.Rng.Seed(matchSeed ^ 0xC2B2AE3D27D4EB4FULL);
    // MatchTrace::Side and the loss line of the trace tell the boards apart by this flag.
    local.IsMC = true;
    other.IsMC = false;
}

// The reason passed in is the mode's ordinary ending: Hearts for PVP, Gate for Coop. A surrender
// or a long pause overwrites it, while an ordinary loss leaves it standing.
void GameManager::MarkMatchStart(EndReason reason) {
    LastEndReason = reason;
    MatchStartFrame = platform::Time::frameCount();
    MatchStartTime = platform::Time::TimeD();
    // Only the frame marks a running match; MatchEndTime keeps the previous match's value until
    // MarkMatchEnd.
    MatchEndFrame = -1;
}

void GameManager::MarkMatchEnd() {
    MatchEndFrame = platform::Time::frameCount();
    MatchEndTime = platform::Time::TimeD();
}

void GameManager::PlayPVP() {
    BindModes();
    PVPMode* mode = pvpMode.Get();
    if (!mode) {
        platform::Log::Error("GameManager: no PVP mode in the scene");
        return;
    }
    std::vector<HeroData> deck = TakeMatchDeck("PlayPVP");
    SetMode(mode);
    CharacterController* local = mode->mainCharacter.Get();
    CharacterController* other = mode->opponent.Get();
    if (!local || !other) {
        platform::Log::Error("GameManager: the PVP mode lacks a board");
        return;
    }
    MainCharacter = platform::Ref<CharacterController>(local);
    local->PlayerName = UserProperty::PlayerName();
    const UserSaveData* save = UserSaveData::Ins();
    const GameConfig* config = GameConfig::Ins();
    // Without a save the config is asked about skin -1; without a config skin 0 is looked up.
    const MapSkinDetail skin = MapSkinDetail::Find(config ? config->GetMapSkinId(save ? save->currentMapSKin : -1) : 0);
    SeedBoards(*local, *other);
    // Counted here because the deck is moved into the opponent board before the trace line is
    // built.
    const size_t heroes = deck.size();
    local->SetUp(CopyDeck(deck));
    local->SetMap(skin.PVPMainStage().path);
    other->gameObject().SetActive(true);
    other->SetUp(std::move(deck));
    other->SetMap(skin.PVPOpponentStage().path);
    MarkMatchStart(EndReason::Hearts);
    if (MatchTrace::On())
        MatchTrace::Line("PVP match: " + std::to_string(heroes) + " heroes in the deck, map " +
                         (skin.Detail ? skin.Detail->name : std::string("none")));
    // Last, so that the opponent search begins with both boards filled and the start already
    // stamped.
    if (gatehold::PhaseManager* phases = PhaseManager()) phases->SetPhase(Phase::PVPFindOpponent);
}

void GameManager::PlayCoop() {
    BindModes();
    CoopMode* mode = coopMode.Get();
    if (!mode) {
        platform::Log::Error("GameManager: no Coop mode in the scene");
        return;
    }
    std::vector<HeroData> deck = TakeMatchDeck("PlayCoop");
    SetMode(mode);
    CharacterController* local = mode->mainCharacter.Get();
    CharacterController* partner = mode->opponent.Get();
    if (!local || !partner) {
        platform::Log::Error("GameManager: the Coop mode lacks a board");
        return;
    }
    // Unlike PVP, the local board's player name is left as it was.
    MainCharacter = platform::Ref<CharacterController>(local);
    const UserSaveData* save = UserSaveData::Ins();
    const GameConfig* config = GameConfig::Ins();
    const MapSkinDetail skin = MapSkinDetail::Find(config ? config->GetMapSkinId(save ? save->currentMapSKin : -1) : 0);
    SeedBoards(*local, *partner);
    // Taken before the move into the partner board, which leaves the vector unusable as a count.
    const size_t heroes = deck.size();
    local->SetUp(CopyDeck(deck));
    local->SetMap(skin.DualStage().path);
    // The partner's picture and object stay as they are; the partner search gives it its record.
    partner->SetUp(std::move(deck));
    MarkMatchStart(EndReason::Gate);
    if (MatchTrace::On())
        MatchTrace::Line("Coop match: " + std::to_string(heroes) + " heroes in the deck, map " +
                         (skin.Detail ? skin.Detail->name : std::string("none")));
    if (gatehold::PhaseManager* phases = PhaseManager()) phases->SetPhase(Phase::CoopFindOpponent);
}

void GameManager::OnCharacterLosePVP(CharacterController* loser) {
    // Once per match: a loss reported after the play phase (a surrender or a long pause after
    // the end, a second board running out) changes nothing.
    gatehold::PhaseManager* phases = PhaseManager();
    // The phase leaves PVPPlay only at the end of this method, so the first loss passes and later
    // ones stop here.
    if (!phases || phases->CurrentPhase() != Phase::PVPPlay) return;
    // What the end changes (the counters, the quests, the save record) goes out in one write.
    LocalData::WriteTogether matchEnd;
    SurrenderDialog::DoHide();
    EndTutorial();
    CharacterController* local = MainCharacter.Get();
    // Any loser other than the local board, a null one included, counts as a win when there is a
    // local board.
    IsWin = loser != local;
    MarkMatchEnd();
    const GameConfig* config = GameConfig::Ins();
    GameMatchData* record = local ? local->GameMatchData.get() : nullptr;
    // Strictly more actions than the limit: with a limit of 10, a record of 10 is passed over and
    // one of 11 goes on. The best power is raised under the same condition, so a very short match
    // does not change it.
    if (record && config && static_cast<int64_t>(record->Actions.size()) > config->minActionSave) {
        if (UserSaveData* save = UserSaveData::Ins(); save && local->Power > save->maxPower) {
            save->maxPower = local->Power;
            save->dirty = true;
        }
        // The record the opponent board's bot played; the coach's is empty.
        const GameMatchData none;
        const PVPMode* mode = pvpMode.Get();
        const CharacterController* opponent = mode ? mode->opponent.Get() : nullptr;
        const BotController* bot = opponent ? opponent->Bot.Get() : nullptr;
        const GameMatchData& opponentRecord = bot ? bot->gameMatchData : none;
        // The cheat test stores wins and losses alike, without asking ShouldSaveMatchData, so the
        // record's trophies stay unadjusted.
        if (config->isCheatTest)
            FireStore::SaveGameDataCheatTest(*record);
        else if (ShouldSaveMatchData(IsWin, *record, opponentRecord))
            FireStore::SaveGameData(*record);
    }
    UserData::AddStatValue(IsWin ? UserProperty::kWinCount : UserProperty::kLoseCount, StatValue(1));
    if (local) UserData::AddStatValue(UserProperty::kKillCount, StatValue(local->KillCount));
    UserQuest::DoAction(GameActions::PlayBattleMatch(), 1);
    if (MatchTrace::On()) {
        MatchTrace::Line(std::string(loser && loser->IsMC ? "local" : "opponent") + " loses (" + ReasonName(LastEndReason) + ")");
    }
    // Sent before this method changes the phase, and after the counters and the quest action, so
    // listeners find those already updated.
    GameBroker::Notify(GameBroker::Scope::GameEnd);
    phases->SetPhase(Phase::PVPEnd);
}

// The dialog is hidden before the phase check, so it closes even when the match is already over.
// There is no winner to work out: IsWin is not touched and the board argument is unused.
void GameManager::OnCharacterLoseCoop(CharacterController* /*board*/) {
    SurrenderDialog::DoHide();
    // Once per match: a second mob at the gate, a surrender or a long pause after the end (or
    // outside a Coop match) changes nothing.
    gatehold::PhaseManager* phases = PhaseManager();
    if (!phases || phases->CurrentPhase() != Phase::CoopPlay) return;
    // What the end changes (the quests, the save record) goes out in one write.
    LocalData::WriteTogether matchEnd;
    EndTutorial();
    MarkMatchEnd();
    const CoopMode* mode = coopMode.Get();
    // The mode's own board comes first; MainCharacter stands in only when there is no Coop mode.
    CharacterController* local = mode ? mode->mainCharacter.Get() : MainCharacter.Get();
    GameMatchData* record = local ? local->GameMatchData.get() : nullptr;
    // Six actions are the fewest that get stored. Unlike PVP, a missing config does not prevent
    // storing.
    if (record && static_cast<int64_t>(record->Actions.size()) > kMinCoopActionSave) {
        // The trophies are written into the record just before it is stored, from the player's
        // current count.
        record->Trophy = UserProperty::Trophy().AsInt();
        const GameConfig* config = GameConfig::Ins();
        if (config && config->isCheatTest)
            FireStore::SaveGameDataCoopCheatTest(*record);
        else
            FireStore::SaveGameDataCoop(*record);
    }
    UserQuest::DoAction(GameActions::PlayDualMatch(), 1);
    if (MatchTrace::On())
        MatchTrace::Line(std::string("Coop match over (") + ReasonName(LastEndReason) + ") at wave " +
                         std::to_string(mode ? mode->CurrentWave : 0) + ", card points " + std::to_string(mode ? mode->CardPoint : 0));
    GameBroker::Notify(GameBroker::Scope::GameEnd);
    phases->SetPhase(Phase::CoopEnd);
}

const char* GameManager::ReasonName(EndReason reason) {
    switch (reason) {
        case EndReason::Hearts: return "hearts";
        case EndReason::Surrender: return "surrender";
        case EndReason::Pause: return "pause";
        case EndReason::Gate: return "gate";
    }
    // Reached only by a value outside the enum, since the switch covers each named reason.
    return "?";
}

// The step is cancelled only if the tutorial has not ended; the merge hint is stopped either way.
void GameManager::EndTutorial() {
    if (!TutorialHandler::Ended()) TutorialHandler::CancelStep(3, true);
    TutorialHandler::StopGuideMergeFullSlot();
}

// Decides from the ranks of three figures: the player's trophies, the player's deck power and the
// opponent's trophies. A loss, a missing config or a figure without a rank refuses the record. The
// record is changed only on the way to returning true.
bool GameManager::ShouldSaveMatchData(bool isWin, GameMatchData& my, const GameMatchData& opponent) {
    const GameConfig* config = GameConfig::Ins();
    if (!config || !isWin) return false;
    const RankConfig* trophyRank = config->FindRankByTrophy(my.Trophy);
    const RankConfig* powerRank = config->FindRankByDeckPower(my.DeckPower);
    const RankConfig* opponentRank = config->FindRankByTrophy(opponent.Trophy);
    if (!trophyRank || !powerRank || !opponentRank) return false;
    // The rank's own minimum is inclusive, unlike the general limit in OnCharacterLosePVP; a PVP
    // record has to pass both.
    if (static_cast<int64_t>(my.Actions.size()) < trophyRank->minActionSave) return false;
    // If both of the player's ranks are below the opponent's, say 3 and 4 against 5, the record
    // takes the opponent's trophies. Otherwise, if the trophy rank is below the power rank, it
    // takes the power rank's trophies plus its own last two digits: 1234 with a power rank at 2000
    // becomes 2034.
    if (trophyRank->rank < opponentRank->rank && powerRank->rank < opponentRank->rank)
        my.Trophy = opponent.Trophy;
    else if (trophyRank->rank < powerRank->rank)
        my.Trophy = platform::math::AddSaturated(powerRank->trophy, my.Trophy % 100);
    return true;
}

void GameManager::Surrender() {
    gatehold::PhaseManager* phases = PhaseManager();
    if (!phases) return;
    if (CurrentMode.Get() == pvpMode.Get()) {
        // Once per match, and only while it runs: a second tap, or one after the end, changes
        // nothing (not even the reason the match ended for).
        CharacterController* local = MainCharacter.Get();
        if (phases->CurrentPhase() != Phase::PVPPlay || !local || local->HasLost()) return;
        // Written before the hearts go, because the loss handler reads the reason and may run
        // inside AddHeart.
        LastEndReason = EndReason::Surrender;
        // Takes a full set of hearts, so the board loses as it would in play and the loss arrives
        // through onCharacterLose.
        local->AddHeart(-CharacterController::kHearts);
        return;
    }
    if (phases->CurrentPhase() == Phase::CoopPlay) {
        LastEndReason = EndReason::Surrender;
        // Coop has no hearts to take here, so the end handler is called directly.
        OnCharacterLoseCoop(MainCharacter.Get());
    }
}

void GameManager::PlayCameraHitEffect(float duration) {
    HitFlash& flash = Flash();
    flash.intensity = 0.5f;
    // The earlier fade must stop, or two tweens would write the same intensity and the flash would
    // flicker.
    if (flash.tween) flash.tween->Kill(false);
    // Linear from 0.5 to 0: with a duration of 0.4, the intensity is 0.25 after 0.2 seconds.
    flash.tween = platform::Tweens::Value(0.5f, 0, duration, [](float v) { Flash().intensity = v; });
    flash.tween->SetEase(platform::Ease::Linear)->OnComplete([] {
        // Dropping the handle means the next hit does not try to kill a finished tween.
        Flash().tween.reset();
        Flash().intensity = 0;
    });
}

float GameManager::HitEffectIntensity() { return Flash().intensity; }

}  // namespace gatehold
