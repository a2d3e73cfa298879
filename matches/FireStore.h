#pragma once
// The player's cloud document. Until sign-in brings one in there is no document, and every
// write to it is dropped: local progress never waits for the cloud. Part of the engine's
// process reset.
#include <cstdint>
#include <vector>

#include "platform/DateTime.h"

namespace gatehold {

class BattlePass;
class GameMatchData;

class FireStore {
public:
    // The battle-pass fields a season change writes.
    struct SeasonWrite {
        int32_t season = 0;
        int32_t seasonId = -1;
        int32_t level = 1;
        platform::DateTime nextSeasonRefresh;
    };

    FireStore() = delete;

    static bool HasDocument();
    // Sign-in's business; tests set it to see what would be written.
    static void SetHasDocument(bool loaded);

    // Writes the new season to the document; nothing without one.
    static void UpdateNextSeasonBattlePass(const BattlePass& battlePass);
    // A won record for other players to meet: filed by its trophies in buckets of 100. The cloud
    // store comes with its own work; until then the records are kept here, in the order sent,
    // without waiting for anything.
    static void SaveGameData(const GameMatchData& record);
    // The test collection.
    static void SaveGameDataCheatTest(const GameMatchData& record);
    struct SavedRecord {
        bool cheatTest = false;
        int32_t bucket = 0;
        int32_t trophy = 0;
        size_t actions = 0;
    };
    static const std::vector<SavedRecord>& SavedRecords();
    // The season writes made while there was a document, oldest first.
    static const std::vector<SeasonWrite>& SeasonWrites();
};

}  // namespace gatehold
