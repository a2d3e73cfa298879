#pragma once
// The one place the game talks to the cloud document store (platform::Cloud::Store()): the
// player's document in "Users", and the collections of recorded matches.
//
// The player's document is read at sign-in, created once, kept in memory, and from then on
// mirrored by field-path updates ("BattlePass.Exp" is the member Exp of the map BattlePass):
// each update changes the loaded record first, then sends the new values. Until a document is
// loaded (an anonymous player, or before sign-in) every update is skipped, and a loaded record
// without a player id writes nothing, so that no write can land in a document without a name.
// Recorded matches are stored either way. Writes are never waited for: a failed one is logged
// and local progress goes on. Part of the engine's process reset.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "matches/cloud/CloudTask.h"
#include "matches/cloud/RemoteUserData.h"
#include "platform/DateTime.h"
#include "platform/cloud/CloudValue.h"

namespace gatehold {

class BattlePass;
class Currency;
class GameMatchData;
class Shop;
class ShopItem;

class FireStore {
public:
    // The battle-pass fields a season change writes.
    struct SeasonWrite {
        int32_t season = 0;
        int32_t seasonId = -1;
        int32_t level = 1;
        platform::DateTime nextSeasonRefresh;
    };
    // One update request as sent: the document and its field paths, in order.
    struct SentUpdate {
        std::string document;
        std::vector<std::string> paths;
    };

    FireStore() = delete;

    // While one lives, the updates change the loaded record and send nothing; when the last one
    // ends, a record that an update changed meanwhile is written whole, in one write.
    class HeldWrites {
    public:
        HeldWrites();
        ~HeldWrites();
        HeldWrites(const HeldWrites&) = delete;
        HeldWrites& operator=(const HeldWrites&) = delete;
    };

    static constexpr const char* userKey = "Users";
    static constexpr const char* cheatTestActionKey = "Test-Actions-2";
    static constexpr const char* cheatTestActionCoopKey = "Test-Actions-Coop";
    static constexpr const char* kRecordList = "list";
    // "Actions" and "Actions-Coop", or "Actions-dev" and "Actions-Coop-dev" in a debug build.
    static std::string actionKey();
    static std::string actionCoopKey();
    // A PVP record's bucket: its trophies / 100, fraction dropped, in decimal.
    static std::string Bucket(int32_t trophy);

    // The player's document.
    // Reads "Users"/<userId> and makes it the loaded record; none for an empty id (nothing
    // changes) or a missing document (none is loaded). A document that does not read, or whose
    // amounts are out of range, fails the task with the reasons, logged, and none is loaded.
    static CloudTask<RemoteUserData> FindUserData(const std::string& userId);
    // Makes `record` the loaded one and writes it whole; nothing is written for an empty Id.
    static void SaveUserData(RemoteUserData record);
    static void UpdateUserData(const std::string& field, platform::CloudValue value);
    static void UpdateUserData(const platform::CloudFieldUpdates& updates);
    static RemoteUserData* LoadedUserData();
    static bool HasDocument();
    // Tests: a loaded record without an id (true) or none (false).
    static void SetHasDocument(bool loaded);

    // The named updates: each changes the loaded record, then sends its paths in one request.
    static void UpdateName(const std::string& name);
    static void UpdateCurrency(const Currency& currency);
    static void UpdatePVPProfile();
    static void UpdateCoopProfile();
    static void UpdateRewards();
    static void UpdateHeroCard(int32_t cardId, int32_t heroClass, int64_t cardAmount);
    static void UpdateKey(int32_t chestId, int32_t amount);
    static void UpdateUserDayOff();
    static void UpdatePaidIAP();
    // `group` is one of the loaded record's two quest groups; any other is changed in place and
    // nothing is sent.
    static void UpdateQuest(RemoteQuestGroupData& group, const std::vector<RemoteQuestData>& quests);
    static void UpdateQuestKey(const RemoteQuestGroupData& group);
    static void UpdateQuestGroup(const RemoteQuestGroupData& group);
    static void UpdateNextSeasonBattlePass(const BattlePass& battlePass);
    static void UpdateBattlePassEXP(const BattlePass& battlePass);
    static void UpdateBattlePassRewardClaimed(const BattlePass& battlePass);
    static void UpdateAchievementTrophy();
    static void UpdateAchievementClaimed(int32_t achievementId, bool claimed, bool vipClaimed);
    static void UpdateActiveIAPPackage(int32_t id, platform::DateTime promotionEndTime);
    static void UpdateDailyOffer(const Shop& shop);
    static void UpdateDailyOfferShopItem(const ShopItem& shopItem);

    // Recorded matches, added under new ids.
    // Under actionKey()/<bucket of its Trophy now>/"list".
    static void SaveGameData(const GameMatchData& record);
    static void SaveGameDataCoop(const GameMatchData& record);
    static void SaveGameDataCheatTest(const GameMatchData& record);
    static void SaveGameDataCoopCheatTest(const GameMatchData& record);
    // The stored form of a record: every field but the id.
    static platform::CloudValue RecordDocument(const GameMatchData& record);
    // A PVP record by its id, wherever its bucket is; none when no bucket holds it.
    static CloudTask<GameMatchData> FindGameAction(const std::string& id);
    static CloudTask<GameMatchData> FindCheatTest(const std::string& id);
    // Deletes the record from the bucket of its Trophy.
    static void RemoteGameMatchData(const GameMatchData& record);

    // What was sent, oldest first.
    static const std::vector<SentUpdate>& SentUpdates();
    struct SavedRecord {
        bool cheatTest = false;
        int32_t bucket = 0;
        int32_t trophy = 0;
        size_t actions = 0;
        // The store's path of the new record; empty when it was not stored.
        std::string path;
        // Why a cloud there was did not store it; empty when stored or when there is no cloud.
        std::string error;
    };
    static const std::vector<SavedRecord>& SavedRecords();
    // The season writes made while there was a document, oldest first.
    static const std::vector<SeasonWrite>& SeasonWrites();
};

}  // namespace gatehold
