#pragma once
// Plays a board nobody taps: the opponent's, from another player's recorded match, and the local
// player's under `gatehold play --autoplay`. It replays the record's actions at their recorded
// second, each through the board's own operations; when the record has run out or an action
// cannot be carried out, it goes on by its own steps: the cheapest hero while the board has room,
// else a merge of two equal heroes, else a level-up, one step every `botActionInterval` seconds,
// each taken at the chance the rank of the board's trophies gives. A record with an empty deck
// makes it the coach, who plays the deck the board was set up with by its own steps alone.
//
// The bot acts only through the board's operations, so what a board records does not depend on
// who plays it: the local board records the bot's steps as it would a player's taps.
#include <cstddef>
#include <cstdint>

#include "matches/records/GameMatchData.h"
#include "platform/engine/Component.h"
#include "platform/engine/ObjectRef.h"

namespace gatehold {

class CharacterController;

class BotController : public platform::Component {
    GATEHOLD_TYPE(BotController)
public:
    enum class ActionResult : int32_t {
        // Done; on to the next action.
        SUCCESS = 0,
        // Not possible now; the same action again 0.5 s later.
        KEEP = 1,
        // Cannot be done; the rest of the record is not replayed.
        ABORT = 2,
    };
    static const char* ResultName(ActionResult result);
    using IngameAction = GameMatchData::IngameAction;

    // Game seconds before an action that answered KEEP is tried again.
    static constexpr float kRetryDelay = 0.5f;
    // The shortest time between own steps, whatever the tuning says.
    static constexpr float kMinActionInterval = 0.1f;
    // An own step keeps its gold for the cheapest level-up once that costs at most this many times
    // the cheapest hero: a level lifts every hero of its type, a bought hero only itself.
    static constexpr int64_t kLevelWorth = 3;

    gatehold::GameMatchData gameMatchData;
    bool IsCoach = false;
    float nextActionTime = 0;
    // Game time since Prepare.
    float elapsedTime = 0;
    // Game clock of the next own step.
    float autoActionTime = 0;
    float actionChance = 0;
    bool firstAutoAction = true;
    int32_t actionCount = 0;
    // -1: no cap.
    int32_t actionLimit = -1;

    // What the replay answered in this match: actions carried out, actions that had to wait at
    // least once, and the action the replay stopped at (0 or 1).
    int32_t ReplayedCount = 0;
    int32_t KeptCount = 0;
    int32_t AbortedCount = 0;
    // Own steps that bought, merged or levelled up.
    int32_t OwnActionCount = 0;
    // Everything the bot did on its board in this match.
    int32_t BoardActions() const { return ReplayedCount + OwnActionCount; }

    // The action to replay next; none once the record has run out or the replay stopped.
    const GameMatchData::IngameAction* NextAction() const;
    // The board on the same object.
    CharacterController* Character();

    // Takes the record and sets the opponent board up from it; the bot rests until Prepare.
    // Without `traceChoice` the caller names the board's player in the trace its own way.
    void SetUserGameAction(gatehold::GameMatchData machtData, bool traceChoice = true);
    void SetActionLimit(int32_t limit) { actionLimit = limit; }
    // Plays the board's own deck by own steps only, under the board's own name and trophies, at
    // every step (the automatic player of the local board).
    void SetAutoplay();
    bool Autoplay() const { return autoplay_; }
    // Resets the replay for a new match and starts it.
    void Prepare();
    ActionResult PerformAction(const GameMatchData::IngameAction& action);
    // One own step.
    void DoAutoAction();

protected:
    void Update() override;

private:
    void Advance();
    void StopReplay();
    void TraceOutcome(const GameMatchData::IngameAction& action, ActionResult result) const;

    platform::Ref<CharacterController> character_;
    size_t next_ = 0;
    bool autoplay_ = false;
    // Whether the action now due has already answered KEEP once.
    bool nextKept_ = false;
};

}  // namespace gatehold
