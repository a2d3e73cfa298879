#pragma once
// Starts and ends matches: holds the two mode objects and the phase manager on its own object,
// the mode being played, the local player's board and the end of the running wave period. At the
// end of a match it updates the player's counters, decides whether the local record is stored for
// other players, notifies "Game-End" and moves the phase machine on.
#include <cstdint>
#include <vector>

#include "battle/HeroData.h"
#include "framework/data/IObservable.h"
#include "matches/modes/CoopMode.h"
#include "matches/modes/PVPMode.h"
#include "platform/DateTime.h"
#include "platform/JsonVisit.h"
#include "platform/engine/Component.h"
#include "platform/engine/DelayedCall.h"
#include "platform/engine/Object.h"
#include "platform/engine/ObjectRef.h"

namespace gatehold {

class CharacterController;
class GameMatchData;
class PhaseManager;

class GameManager : public platform::Component, public IObservable {
    GATEHOLD_TYPE(GameManager)
public:
    platform::ObjectRef<gatehold::PVPMode> pvpMode;
    platform::ObjectRef<gatehold::CoopMode> coopMode;

    template <class V>
    void Visit(V& v) {
        v("pvpMode", pvpMode);
        v("coopMode", coopMode);
    }

    // Why the last match ended: a PVP board out of hearts, a surrender, a long pause, a mob at
    // the Coop common gate.
    enum class EndReason { Hearts, Surrender, Pause, Gate };
    // "hearts", "surrender", "pause", "gate".
    static const char* ReasonName(EndReason reason);
    // A Coop record is stored for other players only with more actions than this.
    static constexpr int64_t kMinCoopActionSave = 5;

    int32_t Wave = 0;
    // Game time at which the running wave period ends.
    float TimeOut = 0;
    platform::Executer Executer;
    bool IsOnline = false;
    platform::Ref<GameMode> CurrentMode;
    platform::Ref<CharacterController> MainCharacter;
    bool IsWin = false;
    EndReason LastEndReason = EndReason::Hearts;
    // Hero definition ids to play the next match (PVP or Coop) with instead of the saved deck
    // (which stays as it is), each at the class of the player's card of it or at its definition's
    // starting class; used once. Empty: the saved deck.
    std::vector<int32_t> NextMatchDeck;
    // Frame and game time of the last PlayPVP or PlayCoop and of the end of that match (the lose
    // event); the end frame is -1 while the match runs.
    int64_t MatchStartFrame = 0;
    double MatchStartTime = 0;
    int64_t MatchEndFrame = -1;
    double MatchEndTime = 0;

    float RemainingTime() const;
    gatehold::PhaseManager* PhaseManager();

    void PlayPVP();
    void PlayPVPWithCoach();
    // Both Coop boards set up with the player's deck, then the partner search.
    void PlayCoop();
    void SetMode(GameMode* gameMode);
    void HideAllMode();
    void OnCharacterLosePVP(CharacterController* loser);
    void OnCharacterLoseCoop(CharacterController* board);
    // The storing rule for a won record; may move the record's trophies to the bucket it
    // belongs in.
    static bool ShouldSaveMatchData(bool isWin, GameMatchData& myMatchData, const GameMatchData& opponentMatchData);
    void Surrender();
    // The camera flash of a hit on the local gate: the vignette's intensity from 0.5 to 0.
    static void PlayCameraHitEffect(float duration);
    void HitEffect(float duration) { PlayCameraHitEffect(duration); }
    // The flash's current intensity (0 when idle).
    static float HitEffectIntensity();

protected:
    void OnCreated() override;
    void Start() override;

private:
    // Once: the modes know the manager and report their losers to it.
    void BindModes();
    // Whatever step the tutorial shows ends with the match, and so does a merge hint.
    static void EndTutorial();
    // The deck of the next match: NextMatchDeck (used up) or the saved deck's owned cards.
    std::vector<HeroData> TakeMatchDeck(const char* caller);
    static std::vector<HeroData> CopyDeck(const std::vector<HeroData>& deck);
    static void SeedBoards(CharacterController& local, CharacterController& other);
    void MarkMatchStart(EndReason reason);
    void MarkMatchEnd();
    bool modesBound_ = false;
    platform::Ref<gatehold::PhaseManager> phaseManager_;
};

}  // namespace gatehold
