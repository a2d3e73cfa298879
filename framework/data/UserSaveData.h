#pragma once
// The game's own save record: the player's decks of hero cards and the deck in use, tutorial and
// guide progress, the coop play allowance, the battle pass of the current season, the chosen
// language, the rating prompt's counter and the sign-in identity.
#include <cstdint>
#include <string>
#include <vector>

#include "framework/data/LocalData.h"
#include "framework/items/UserDeck.h"
#include "platform/DateTime.h"
#include "platform/Random.h"
#include "progression/battlepass/BattlePass.h"

namespace gatehold {

class Item;

class UserSaveData : public UserDataBlock<UserSaveData> {
    GATEHOLD_BLOCK(UserSaveData)
public:
    // Observer scopes.
    static constexpr const char* kDeck = "Deck";
    static constexpr const char* kUsingDeck = "Using Deck";
    static constexpr const char* kCoop = "Coop";
    static constexpr const char* kBattlePass = "Battle Pass";

    static constexpr int32_t kDeckCount = 3;
    // Every this many end-of-match screens the rating prompt is due.
    static constexpr int32_t kRatingInterval = 5;
    static constexpr int32_t kLastTutorialStep = 3;
    // Given to the match counters of a player who already has trophies: past the early matches.
    static constexpr int32_t kVeteranPlayCount = 100;

    std::vector<UserDeck> decks;
    int32_t usingDeckIdx = 0;
    // The highest board power reached in a PVP match.
    double maxPower = 0;
    // A sign-in player id, or "User-" + a number for an anonymous player.
    std::string userId;
    bool isAnonymous = false;
    // One-time guides still to show.
    bool guidePVPPath = false;
    bool guideCoopPath = false;
    bool guideChangeHero = false;
    bool guidePlayCoop = false;
    bool guidePlayPVP = false;
    // Merge hints left.
    int32_t guideMergeHero = 0;
    // Above kLastTutorialStep the in-match tutorial has ended.
    int32_t tutorialStep = 0;
    int32_t tutorialTimes = 0;
    // Kept for the files that hold it; nothing reads it.
    int32_t trackingTutStep = 1;
    // The map skin's item detail id; -1: not chosen.
    int32_t currentMapSKin = -1;
    // End-of-match screens since the last rating prompt.
    int32_t ratingCount = 0;
    bool rated = false;
    BattlePass battlePass;
    // Currency gifts taken today.
    int32_t maxDiamondGiftReceived = 0;
    int32_t maxCoinGiftReceived = 0;
    // Daily gifts of the paid battle pass counted at a day's first login and not yet handed over
    // (the main screen hands them over once the player has a name and the tutorial is over): one
    // per day, however many days pass before that. Files from before it read 0.
    int32_t dailyPassGiftsDue = 0;
    // Matches counted for the bot's early limits; -1: not yet set (a file from before them).
    int32_t pvpPlayCount = -1;
    int32_t coopPlayCount = -1;
    // Coop plays left.
    int32_t coopPlayTime = 0;
    // The coop refill countdown runs.
    bool countDownPlayTime = false;
    // Local time at which the coop plays refill.
    platform::DateTime coopNextRefreshTime;
    int32_t coopPlayTimeForSearching = 1;
    std::string currentLanguage = "English";

    // The deck of usingDeckIdx; none when the index names no deck (a damaged file).
    UserDeck* UsingDeck();
    const UserDeck* UsingDeck() const;
    bool TutorialEnded() const { return tutorialStep > kLastTutorialStep; }

    // A new player: three identical decks of the starting heroes, the guides to show, a full
    // coop allowance and a first battle-pass season.
    void OnInit() override;
    // Picks a map skin when none is chosen, rolls an ended season over, gives the match
    // counters of files written before them their values, and starts the coop countdown of a
    // file left with no play and none running.
    void OnLoad() override;
    std::vector<std::string> MissingAssets() const override;

    // Starts the next battle-pass season from today, with the season's progress reset and the
    // "Kill Count" stat at 0. Nothing changes when there is no season to start.
    void UpdateNextSeason();
    // Counts an end-of-match screen; every kRatingInterval-th arms the rating popup while the
    // player has not rated.
    void UpdateRatingCount();
    // In the deck in use: two ids in the deck swap places; an id in the deck and one outside
    // replace each other; two ids outside change nothing. Notifies kDeck in every case.
    void DoSwapHero(int32_t heroIdA, int32_t heroIdB);
    // Spends a coop play; the last one starts the refill countdown.
    void UpdateCoopPlayTime();

    // Gives a new player two common and one rare hero card they lack (heroes that aim at
    // nothing are never given), then answers the hero cards held exactly once, at most deskSize
    // of them, in a shuffled order.
    static std::vector<Item*> GetRandomBeginningHeroes(platform::Random& rng = platform::Random::Default());

    template <class V>
    void Visit(V& v) {
        v("decks", decks);
        v("usingDeckIdx", usingDeckIdx);
        v("maxPower", maxPower);
        v("userId", userId);
        v("isAnonymous", isAnonymous);
        v("guidePVPPath", guidePVPPath);
        v("guideCoopPath", guideCoopPath);
        v("guideChangeHero", guideChangeHero);
        v("guidePlayCoop", guidePlayCoop);
        v("guidePlayPVP", guidePlayPVP);
        v("guideMergeHero", guideMergeHero);
        v("tutorialStep", tutorialStep);
        v("tutorialTimes", tutorialTimes);
        v("trackingTutStep", trackingTutStep);
        v("currentMapSKin", currentMapSKin);
        v("ratingCount", ratingCount);
        v("rated", rated);
        v("battlePass", battlePass);
        v("maxDiamondGiftReceived", maxDiamondGiftReceived);
        v("maxCoinGiftReceived", maxCoinGiftReceived);
        v("dailyPassGiftsDue", dailyPassGiftsDue);
        v("pvpPlayCount", pvpPlayCount);
        v("coopPlayCount", coopPlayCount);
        v("coopPlayTime", coopPlayTime);
        v("countDownPlayTime", countDownPlayTime);
        v("coopNextRefreshTime", coopNextRefreshTime);
        v("coopPlayTimeForSearching", coopPlayTimeForSearching);
        v("currentLanguage", currentLanguage);
    }

private:
    void ChooseFirstMapSkin();
    void MigratePlayCounts();
    // No coop play left and no countdown to refill them: the countdown starts now.
    void ResumeCoopCountdown();
};

}  // namespace gatehold
