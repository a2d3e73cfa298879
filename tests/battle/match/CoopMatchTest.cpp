/*
 * Plays Coop matches on the loaded main scene and checks what each way of ending one leaves
 * behind. A match goes from PlayCoop through the fixture's StartMatch to running play, then ends
 * by a mob at the common gate, a surrender or a long pause. The results are read from the
 * manager's phase, end reason and end frame, from the user's statistics and from the stored
 * records. A test that plays several matches waits with UntilStand after each, so that the next
 * one starts from the menu state.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/GameConfig.h"
#include "battle/board/CharacterController.h"
#include "battle/match/GameManager.h"
#include "framework/data/UserData.h"
#include "framework/data/UserProperty.h"
#include "framework/data/UserSaveData.h"
#include "matches/FireStore.h"
#include "platform/WallClock.h"
#include "platform/engine/Engine.h"
#include "progression/MapSkinDetail.h"
#include "tests/battle/match/CoopSceneFixture.h"
#include "tests/support/Capture.h"

namespace gatehold {
namespace {

class CoopMatchTest : public test::CoopSceneFixture {
protected:
    static int32_t Stat(const char* name) { return UserData::GetStatValue(name).AsInt(); }
    // The list of saved records is static and grows from match to match, so tests compare this
    // count before and after a step.
    static size_t Stored() { return FireStore::SavedRecords().size(); }
};

TEST_F(CoopMatchTest, PlayCoopSetsBothBoardsUpWithThePlayersDeckAndAsksForAPartner) {
    const UserDeck* deck = UserSaveData::Ins()->UsingDeck();
    ASSERT_TRUE(deck);
    ASSERT_FALSE(deck->heroIds.empty());
    // Both values are set before PlayCoop so that the checks below can tell a field left alone
    // from one written again.
    Local()->PlayerName = "Before";
    Partner()->MapPicture = "Partner Picture";
    test::TraceRecorder trace;
    manager->PlayCoop();

    EXPECT_EQ(Phase(), Phase::CoopFindOpponent);
    EXPECT_EQ(manager->CurrentMode.Get(), Mode());
    EXPECT_TRUE(Mode()->gameObject().ActiveSelf());
    EXPECT_FALSE(manager->pvpMode->gameObject().ActiveSelf());
    EXPECT_EQ(manager->MainCharacter.Get(), Local());
    EXPECT_TRUE(Local()->IsMC);
    EXPECT_FALSE(Partner()->IsMC);
    // No partner has been found yet, and still both boards hold the player's own deck, hero for
    // hero and in the same order.
    for (const CharacterController* board : {Local(), Partner()}) {
        std::vector<int32_t> ids;
        for (const HeroData& hero : board->HeroDeckDatas) ids.push_back(hero.DetailId());
        EXPECT_EQ(ids, deck->heroIds) << board->gameObject().Name();
    }
    const GameConfig* config = GameConfig::Ins();
    const MapSkinDetail skin = MapSkinDetail::Find(config->GetMapSkinId(UserSaveData::Ins()->currentMapSKin));
    EXPECT_EQ(Local()->MapPicture, skin.DualStage().path);
    EXPECT_EQ(Partner()->MapPicture, "Partner Picture") << "the partner's picture comes with its record";
    EXPECT_EQ(Local()->PlayerName, "Before");
    // -1 stands for a match that has not ended; the tests read any value from 0 up as the frame of
    // the end.
    EXPECT_EQ(manager->MatchEndFrame, -1);
    // The line must appear exactly once, with the deck's size and the skin's name, or "none" where
    // the skin has no detail.
    EXPECT_EQ(trace.Count("match: Coop match: " + std::to_string(deck->heroIds.size()) + " heroes in the deck, map " +
                          (skin.Detail ? skin.Detail->name : std::string("none"))),
              1);
}

TEST_F(CoopMatchTest, TheFirstMobAtTheCommonGateEndsTheMatchOnceWithNoWinLoseOrKillCounted) {
    StartMatch();
    // Set by hand so that an end which wrote a loser's false would show up in the check below.
    manager->IsWin = true;
    MobController* mob = FirstLocalMob();
    ASSERT_TRUE(mob);
    // ToPathEnd stops as soon as the mob changes its spline, so this first call covers the private
    // path and the second one the shared path.
    ToPathEnd(mob);
    ASSERT_EQ(Phase(), Phase::CoopPlay) << "the private path's end only leads onto the shared path";
    ASSERT_EQ(mob->Follower()->Spline(), Mode()->sharedSpline.Get());
    ASSERT_TRUE(mob->gameObject().ActiveSelf());
    ToPathEnd(mob);
    EXPECT_EQ(Phase(), Phase::CoopEnd);
    EXPECT_EQ(manager->LastEndReason, GameManager::EndReason::Gate);
    // Kept to prove that the later calls do not move the end frame.
    const int64_t ended = manager->MatchEndFrame;
    EXPECT_GE(ended, manager->MatchStartFrame);
    EXPECT_TRUE(Local()->Mobs.empty() && Partner()->Mobs.empty()) << "the boards stop with the match";
    EXPECT_TRUE(manager->IsWin) << "Coop has no winner";
    EXPECT_EQ(Stat(UserProperty::kWinCount), 0);
    EXPECT_EQ(Stat(UserProperty::kLoseCount), 0);
    EXPECT_EQ(Stat(UserProperty::kKillCount), 0);
    // A second arrival, a surrender or a pause after the end changes nothing.
    const size_t stored = Stored();
    manager->OnCharacterLoseCoop(Partner());
    manager->Surrender();
    EXPECT_EQ(manager->MatchEndFrame, ended);
    EXPECT_EQ(manager->LastEndReason, GameManager::EndReason::Gate);
    EXPECT_EQ(Stored(), stored);
    // The extra calls must not hold up the way back to the menu either.
    EXPECT_TRUE(UntilStand());
}

TEST_F(CoopMatchTest, TheRecordIsStoredWithTheTrophiesWhenItHasMoreThanFiveActions) {
    struct Case {
        const char* name;
        int actions;
        bool cheatTest;
        bool stored;
    };
    // The cases never change the trophies, so each stored record must carry this number.
    UserProperty::SetTrophy(StatValue(1234));
    // The limit lies between 5 and 6: five actions add nothing to the store, six add one record.
    // The test mode does not prevent storing, it only marks the record.
    for (const Case& c : {Case{"five actions", 5, false, false}, Case{"six actions", 6, false, true},
                          Case{"six actions in the test mode", 6, true, true}, Case{"none", 0, false, false}}) {
        GameConfig::Ins()->isCheatTest = c.cheatTest;
        StartMatch();
        GameMatchData* record = Local()->GameMatchData.get();
        ASSERT_TRUE(record) << c.name;
        // Emptied so that the record holds exactly the case's number of actions, whatever the
        // start of the match wrote into it.
        record->Actions.clear();
        for (int i = 0; i < c.actions; ++i) record->AddAction(static_cast<float>(i), GameMatchData::ActionType::BUY_HERO, 101, i);
        // Taken for each case because earlier cases have already added records.
        const size_t before = Stored();
        manager->Surrender();
        ASSERT_EQ(Phase(), Phase::CoopEnd) << c.name;
        ASSERT_EQ(Stored(), before + (c.stored ? 1 : 0)) << c.name;
        if (c.stored) {
            // The count has just gone up by one, so the last entry is the one this case stored.
            const FireStore::SavedRecord& saved = FireStore::SavedRecords().back();
            EXPECT_EQ(saved.trophy, 1234) << c.name;
            EXPECT_EQ(saved.actions, static_cast<size_t>(c.actions)) << c.name;
            EXPECT_EQ(saved.cheatTest, c.cheatTest) << c.name;
        }
        ASSERT_TRUE(UntilStand()) << c.name;
    }
}

TEST_F(CoopMatchTest, ASurrenderOrALongPauseEndsTheCoopMatchAndAShortPauseOrOneOutsidePlayDoesNot) {
    struct Case {
        const char* name;
        double pause;  // seconds away; below 0: a surrender
        bool ends;
        GameManager::EndReason reason;
    };
    // The length of a pause is measured on the wall clock, which the test moves by hand. No frames
    // are stepped while the application is away.
    auto clock = platform::FakeWallClock::Install();
    auto pause = [&clock](double seconds) {
        platform::Engine::SendApplicationPause(true);
        clock->AdvanceSeconds(seconds);
        platform::Engine::SendApplicationPause(false);
    };
    // In the menu, after a Coop match was asked for, nothing ends.
    manager->PlayCoop();
    manager->Surrender();
    pause(60);
    manager->OnCharacterLoseCoop(Local());
    EXPECT_EQ(Phase(), Phase::CoopFindOpponent);
    EXPECT_EQ(manager->MatchEndFrame, -1);
    // Nothing above ended the search, so the phase is put back by hand before the first real
    // match.
    manager->PhaseManager()->SetPhase(Phase::Stand);

    // The limit lies above 4.9 s and at 5 s at the latest. The last case expects Gate although the
    // match before it ended with Pause, so a new match has to put the reason back to Gate. In a
    // match still running that value does not mean that a mob got through.
    for (const Case& c : {Case{"a surrender", -1, true, GameManager::EndReason::Surrender},
                          Case{"a pause of 5 s", 5, true, GameManager::EndReason::Pause},
                          Case{"a pause of 4.9 s", 4.9, false, GameManager::EndReason::Gate}}) {
        StartMatch();
        if (c.pause < 0)
            manager->Surrender();
        else
            pause(c.pause);
        EXPECT_EQ(Phase(), c.ends ? Phase::CoopEnd : Phase::CoopPlay) << c.name;
        EXPECT_EQ(manager->LastEndReason, c.reason) << c.name;
        // The end frame too must start over at -1, or the short pause would show the end of the
        // match before.
        EXPECT_EQ(manager->MatchEndFrame >= 0, c.ends) << c.name;
        // The short pause leaves the match running, so it is ended by hand; otherwise the wait for
        // the menu state would run out.
        if (!c.ends) manager->PhaseManager()->SetPhase(Phase::CoopEnd);
        ASSERT_TRUE(UntilStand()) << c.name;
    }
}

}  // namespace
}  // namespace gatehold
