/*
 * Keeps one player record in memory and mirrors changes of it to the cloud, and files and fetches
 * recorded matches. FindUserData() or SaveUserData() puts a record in place; the update methods
 * fetch it through Loaded(), give up when there is none, change it, and pass field paths with
 * values to Send(), which decides whether a request goes out now or is left to HeldWrites. Match
 * records take another path, through AddRecord() and RecordAt(), and need no loaded player. All of
 * it shares the one State behind Statics(), which also lists what was sent and stored.
 */
#include "matches/FireStore.h"

#include <algorithm>
#include <utility>

#include "battle/match/MatchTrace.h"
#include "framework/data/UserData.h"
#include "framework/data/UserProperty.h"
#include "framework/items/Currency.h"
#include "framework/items/UserCurrency.h"
#include "matches/records/GameMatchData.h"
#include "matches/records/StoredRecord.h"
#include "platform/Application.h"
#include "platform/Log.h"
#include "platform/cloud/Cloud.h"
#include "platform/engine/EngineScopedState.h"
#include "progression/battlepass/BattlePass.h"
#include "progression/shops/ShopItem.h"

namespace gatehold {

using platform::CloudFieldUpdates;
using platform::CloudValue;

namespace {

// Everything the static methods share. A record without a userDocument is possible, as after
// SetHasDocument(true), so code that writes must check both.
struct State {
    std::optional<RemoteUserData> record;
    // Set by a read, by the creation, or by the first update that finds it unset.
    std::string userDocument;
    // Holds requests that got past the checks in Send(), whether or not a store was there to take
    // them; whole writes through Set() are not listed.
    std::vector<FireStore::SentUpdate> sent;
    std::vector<FireStore::SeasonWrite> seasonWrites;
    std::vector<FireStore::SavedRecord> savedRecords;
    // The number of living HeldWrites. It is a count and not a flag so that holds can nest: an
    // inner one that ends takes it from 2 to 1 and the hold goes on.
    int held = 0;
    // Set when Send() swallowed a request during a hold, so a hold in which nothing changed ends
    // without a write.
    bool heldChanges = false;
};

State& Statics() { return platform::EngineScopedState<State>(); }

// Chooses the "-dev" collections through actionKey() and actionCoopKey(). Saving, finding and
// deleting all ask here, so within one build they agree on where records lie.
bool DevelopmentBuild() { return platform::Application::IsEditor() || platform::Application::IsDebugBuild(); }

int32_t Stat(const char* name) {
    return UserData::GetStatValue(name).AsInt();
}

// The end of the line for a failed write: it is logged and nothing is returned, so the callers
// carry on with the loaded record already changed.
void Warn(const std::string& what, const platform::CloudStatus& status) {
    if (!status.Ok()) platform::Log::Warning("Cloud: " + what + " failed: " + status.error);
}

// One update request of the loaded record's document; skipped without a record or a player id.
void Send(CloudFieldUpdates updates) {
    State& state = Statics();
    // Updates reach this point with the record already changed, so returning here loses only the
    // request: the record keeps the new value and a later whole write carries it.
    if (!state.record || state.record->Id.empty() || updates.empty()) return;
    // An id that is no safe path segment names no document.
    if (!platform::CloudPath::CheckSegment(state.record->Id).empty()) return;
    // Done before the hold is looked at, because the destructor of HeldWrites writes nothing while
    // userDocument is empty.
    if (state.userDocument.empty()) state.userDocument = std::string(FireStore::userKey) + "/" + state.record->Id;
    // A held request is dropped, not queued: its values are already in the record, which is
    // written whole at the end of the hold. Only the fact that something changed is kept.
    if (state.held > 0) {
        state.heldChanges = true;
        return;
    }
    // Noted before the store is asked for, so SentUpdates() shows the request even without a cloud
    // or when the store reports a failure.
    FireStore::SentUpdate sent{state.userDocument, {}};
    for (const auto& [path, value] : updates) sent.paths.push_back(path);
    state.sent.push_back(std::move(sent));
    if (platform::CloudDocumentStore* store = platform::Cloud::Store())
        Warn("the update of " + state.userDocument, store->Update(state.userDocument, updates));
}

// The pointer leads into the shared optional, so it dangles once the record is reset, as by a
// FindUserData() that finds no document. Fetch it again rather than keep it.
RemoteUserData* Loaded() {
    State& state = Statics();
    return state.record ? &*state.record : nullptr;
}

// Which of the loaded record's quest groups `group` is; none for any other.
const char* GroupName(const RemoteUserData& record, const RemoteQuestGroupData& group) {
    // Addresses are compared, not contents: a copy of the daily quest group with equal members
    // gets no name, and its callers then send nothing. The returned name doubles as the field path
    // in the document.
    if (&group == &record.DailyLoginGroup) return "DailyLoginGroup";
    if (&group == &record.DailyQuestGroup) return "DailyQuestGroup";
    return nullptr;
}

// Adds the record under an id the store gives out and notes the outcome in savedRecords in each
// case. Without a store both path and error stay empty, which is how "no cloud" differs from a
// failure. The braces fill SavedRecord by position, so they must follow the order of its fields.
void AddRecord(const std::string& collection, const GameMatchData& record, bool cheatTest, int32_t bucket) {
    FireStore::SavedRecord saved{cheatTest, bucket, record.Trophy, record.Actions.size(), {}, {}};
    if (platform::CloudDocumentStore* store = platform::Cloud::Store()) {
        std::string id;
        const platform::CloudStatus status = store->Add(collection, FireStore::RecordDocument(record), &id);
        Warn("storing a recorded match in " + collection, status);
        if (status.Ok())
            saved.path = collection + "/" + id;
        else
            saved.error = status.error;
    }
    if (MatchTrace::On() && !saved.path.empty()) MatchTrace::Line("record stored: " + saved.path);
    if (MatchTrace::On() && !saved.error.empty()) MatchTrace::Line("record not stored: " + saved.error);
    Statics().savedRecords.push_back(std::move(saved));
}

// Tries the paths in order and lets the first document that exists decide. The task fails only
// when the store is absent or a read goes wrong; a record that is nowhere, or is refused,
// completes with none.
CloudTask<GameMatchData> RecordAt(const std::vector<std::string>& paths) {
    platform::CloudDocumentStore* store = platform::Cloud::Store();
    if (!store) return CloudTask<GameMatchData>::Failed("no cloud");
    for (const std::string& path : paths) {
        const platform::CloudRead read = store->Get(path);
        if (!read.status.Ok()) return CloudTask<GameMatchData>::Failed(read.status.error);
        if (!read.document) continue;
        std::string why;
        std::optional<GameMatchData> record = StoredRecord::Read(*read.document, why);
        if (!record) {
            platform::Log::Warning("Cloud: the recorded match " + path + " is refused: " + why);
            // A refused document ends the search as well: the paths after it are not tried.
            return CloudTask<GameMatchData>::Completed(std::nullopt);
        }
        return CloudTask<GameMatchData>::Completed(std::move(record));
    }
    return CloudTask<GameMatchData>::Completed(std::nullopt);
}

}  // namespace

// Only raises the count; the loaded record may be absent now and appear during the hold.
FireStore::HeldWrites::HeldWrites() { ++Statics().held; }

// The count drops first, whatever follows. With two holds alive, the first to end takes it from 2
// to 1 and returns, and the second takes it to 0 and writes.
FireStore::HeldWrites::~HeldWrites() {
    State& state = Statics();
    if (--state.held > 0 || !state.heldChanges) return;
    // Cleared before the checks below, so a change from this hold cannot set off a write at the
    // end of a later one.
    state.heldChanges = false;
    // The record may have been reset during the hold, by a read that found no document for
    // instance; then there is nothing to write.
    if (!state.record || state.userDocument.empty()) return;
    if (platform::CloudDocumentStore* store = platform::Cloud::Store())
        Warn("writing " + state.userDocument, store->Set(state.userDocument, state.record->ToCloud()));
}

std::string FireStore::actionKey() { return DevelopmentBuild() ? "Actions-dev" : "Actions"; }
std::string FireStore::actionCoopKey() { return DevelopmentBuild() ? "Actions-Coop-dev" : "Actions-Coop"; }
// Integer division cuts toward zero: 99 gives "0", 100 gives "1" and 1234 gives "12".
std::string FireStore::Bucket(int32_t trophy) { return std::to_string(trophy / 100); }

CloudTask<RemoteUserData> FireStore::FindUserData(const std::string& userId) {
    if (userId.empty()) return CloudTask<RemoteUserData>::Completed(std::nullopt);
    State& state = Statics();
    const std::string path = std::string(userKey) + "/" + userId;
    // Checked before the state is touched, so an id that cannot be a path segment changes neither
    // the document path nor the record.
    if (std::string why = platform::CloudPath::CheckSegment(userId); !why.empty())
        return CloudTask<RemoteUserData>::Failed("the player id " + why);
    state.userDocument = path;
    platform::CloudDocumentStore* store = platform::Cloud::Store();
    if (!store) return CloudTask<RemoteUserData>::Failed("no cloud");
    const platform::CloudRead read = store->Get(path);
    if (!read.status.Ok()) {
        Warn("reading " + path, read.status);
        return CloudTask<RemoteUserData>::Failed(read.status.error);
    }
    if (!read.document) {
        // With the record gone the updates are skipped until SaveUserData() puts a new one in
        // place, so they cannot send single fields to a document that does not exist.
        state.record.reset();
        return CloudTask<RemoteUserData>::Completed(std::nullopt);
    }
    std::vector<std::string> problems;
    RemoteUserData record = RemoteUserData::FromCloud(*read.document, &problems);
    // Conversion problems and range problems go into one list, so the log shows all of them at
    // once, while the task's error carries just the first.
    for (std::string& problem : record.Validate()) problems.push_back(std::move(problem));
    if (!problems.empty()) {
        // Another device's data: a document that does not read is left alone, not used.
        for (const std::string& problem : problems) platform::Log::Warning("Cloud: " + path + ": " + problem);
        state.record.reset();
        return CloudTask<RemoteUserData>::Failed("the document " + path + " does not read: " + problems.front());
    }
    // The shared state keeps its own copy and the caller gets the other, so changing the task's
    // result does not change the loaded record; LoadedUserData() is the way to that one.
    state.record = record;
    return CloudTask<RemoteUserData>::Completed(std::move(record));
}

// Replaces the loaded record even when its id keeps it from being written. The write goes straight
// to the store, so a living HeldWrites does not delay it and SentUpdates() does not list it.
void FireStore::SaveUserData(RemoteUserData record) {
    State& state = Statics();
    state.record = std::move(record);
    if (state.record->Id.empty()) return;
    if (std::string why = platform::CloudPath::CheckSegment(state.record->Id); !why.empty()) {
        platform::Log::Warning("Cloud: the player id " + why + "; the document is not written");
        return;
    }
    state.userDocument = std::string(userKey) + "/" + state.record->Id;
    if (platform::CloudDocumentStore* store = platform::Cloud::Store())
        Warn("writing " + state.userDocument, store->Set(state.userDocument, state.record->ToCloud()));
}

void FireStore::UpdateUserData(const std::string& field, CloudValue value) {
    RemoteUserData* record = Loaded();
    if (!record) return;
    // The loaded record follows the critical damage sent, so a later whole write keeps it.
    if (field == "Critical" && value.is_number_integer()) {
        const int64_t critical = value.get<int64_t>();
        // The range check keeps the cast from changing the number: 3000000000 does not fit an
        // int32_t, so the record's Critical would stay as it was.
        if (std::in_range<int32_t>(critical)) record->Critical = static_cast<int32_t>(critical);
    }
    Send({{field, std::move(value)}});
}

// Passes the paths on without changing the loaded record; whoever calls this must bring the record
// in line if a later whole write is to keep the values.
void FireStore::UpdateUserData(const CloudFieldUpdates& updates) {
    if (!Loaded()) return;
    Send(updates);
}

RemoteUserData* FireStore::LoadedUserData() { return Loaded(); }

bool FireStore::HasDocument() { return Statics().record.has_value(); }

void FireStore::SetHasDocument(bool loaded) {
    State& state = Statics();
    if (!loaded)
        state.record.reset();
    else if (!state.record)
        state.record.emplace();
}

void FireStore::UpdateName(const std::string& name) {
    RemoteUserData* record = Loaded();
    if (!record) return;
    record->Name = name;
    Send({{"Name", ToCloudValue(record->Name)}});
}

void FireStore::UpdateCurrency(const Currency& currency) {
    RemoteUserData* record = Loaded();
    if (!record) return;
    const std::string name = currency.Name();
    // The currency's name is also its field name in the document. Currencies other than these
    // three have no field there, so they leave both the record and the cloud alone.
    double* field = name == "Cash" ? &record->Cash : name == "Coin" ? &record->Coin : name == "CardBox" ? &record->CardBox : nullptr;
    if (!field) return;
    *field = currency.Value();
    Send({{name, ToCloudValue(*field)}});
}

void FireStore::UpdatePVPProfile() {
    RemoteUserData* record = Loaded();
    if (!record) return;
    // The numbers come from the local stats, not from the caller, so the stats must be up to date
    // before this is called.
    record->Trophy = Stat(UserProperty::kTrophy);
    record->MaxTrophy = Stat(UserProperty::kMaxTrophy);
    record->WinCount = Stat(UserProperty::kWinCount);
    record->LoseCount = Stat(UserProperty::kLoseCount);
    record->WinStreak = Stat(UserProperty::kWinStreak);
    record->KillCount = Stat(UserProperty::kKillCount);
    Send({{"Trophy", record->Trophy},
          {"MaxTrophy", record->MaxTrophy},
          {"WinCount", record->WinCount},
          {"LoseCount", record->LoseCount},
          {"WinStreak", record->WinStreak},
          {"KillCount", record->KillCount}});
}

void FireStore::UpdateCoopProfile() {
    RemoteUserData* record = Loaded();
    if (!record) return;
    record->MaxCoopWave = Stat(UserProperty::kMaxCoopWave);
    Send({{"MaxCoopWave", record->MaxCoopWave}});
}

void FireStore::UpdateRewards() {
    RemoteUserData* record = Loaded();
    if (!record) return;
    // When the currency block or its Cash is missing, the record keeps the Cash it had, and that
    // value is sent.
    if (UserCurrency* currencies = UserCurrency::Ins())
        if (Currency* cash = currencies->Get("Cash")) record->Cash = cash->Value();
    // Both lists are built anew from local data, which replaces entries that UpdateHeroCard() or
    // UpdateKey() set in the record before.
    record->Cards = RemoteUserData::GetCards();
    record->Keys = RemoteUserData::GetKeys();
    Send({{"Cards", ToCloudValue(record->Cards)}, {"Keys", ToCloudValue(record->Keys)}, {"Cash", ToCloudValue(record->Cash)}});
}

void FireStore::UpdateHeroCard(int32_t cardId, int32_t heroClass, int64_t cardAmount) {
    RemoteUserData* record = Loaded();
    if (!record) return;
    auto it = std::find_if(record->Cards.begin(), record->Cards.end(), [&](const RemoteCardData& c) { return c.Id == cardId; });
    // A card seen for the first time gets a blank entry, filled just below. The iterator is taken
    // from insert() because growing the vector invalidates the old one.
    if (it == record->Cards.end()) it = record->Cards.insert(record->Cards.end(), RemoteCardData{cardId, 0, 0});
    it->HeroClass = heroClass;
    it->Amount = cardAmount;
    // The whole list goes out under one path, even when a single card changed.
    Send({{"Cards", ToCloudValue(record->Cards)}});
}

void FireStore::UpdateKey(int32_t chestId, int32_t amount) {
    RemoteUserData* record = Loaded();
    if (!record) return;
    auto it = std::find_if(record->Keys.begin(), record->Keys.end(), [&](const RemoteKeyData& k) { return k.Id == chestId; });
    // Same pattern as for cards: find by id or append, then set. The amount replaces the old one
    // and is not added to it.
    if (it == record->Keys.end()) it = record->Keys.insert(record->Keys.end(), RemoteKeyData{chestId, 0});
    it->Amount = amount;
    Send({{"Keys", ToCloudValue(record->Keys)}});
}

void FireStore::UpdateUserDayOff() {
    RemoteUserData* record = Loaded();
    if (!record) return;
    // Without a user block the record's DateOff stays, and is sent again as it was.
    if (const UserData* user = UserData::Ins()) record->DateOff = user->DateOff();
    record->Vip = Stat(UserProperty::kVip);
    record->PaidBattlePass = Stat(UserProperty::kPaidBattlePass);
    record->RemoveAds = Stat(UserProperty::kRemoveAds);
    Send({{"DateOff", ToCloudValue(record->DateOff)},
          {"RemoveAds", record->RemoveAds},
          {"Vip", record->Vip},
          {"PaidBattlePass", record->PaidBattlePass}});
}

void FireStore::UpdatePaidIAP() {
    RemoteUserData* record = Loaded();
    if (!record) return;
    record->Vip = Stat(UserProperty::kVip);
    record->PaidBattlePass = Stat(UserProperty::kPaidBattlePass);
    record->RemoveAds = Stat(UserProperty::kRemoveAds);
    Send({{"RemoveAds", record->RemoveAds}, {"Vip", record->Vip}, {"PaidBattlePass", record->PaidBattlePass}});
}

// Merges by QuestId: quests in the group that the argument does not name stay as they are. With
// quests 1 and 3 in the group and 3 and 5 passed in, 1 is kept, 3 is overwritten and 5 is
// appended. If an id is passed twice, the last one wins.
void FireStore::UpdateQuest(RemoteQuestGroupData& group, const std::vector<RemoteQuestData>& quests) {
    RemoteUserData* record = Loaded();
    if (!record) return;
    for (const RemoteQuestData& quest : quests) {
        auto it = std::find_if(group.Quests.begin(), group.Quests.end(),
                               [&](const RemoteQuestData& q) { return q.QuestId == quest.QuestId; });
        if (it == group.Quests.end()) it = group.Quests.insert(group.Quests.end(), RemoteQuestData{quest.QuestId, false, 0});
        it->Claimed = quest.Claimed;
        it->Progress = quest.Progress;
    }
    // Looked up after the merge, so a group outside the record is changed too but not sent.
    if (const char* name = GroupName(*record, group)) Send({{std::string(name) + ".Quests", ToCloudValue(group.Quests)}});
}

// Copies nothing into the record: the group passed in must be the record's own, already changed.
// For the daily quests the paths are "DailyQuestGroup.ClaimedKeys" and "DailyQuestGroup.Key".
void FireStore::UpdateQuestKey(const RemoteQuestGroupData& group) {
    RemoteUserData* record = Loaded();
    if (!record) return;
    if (const char* name = GroupName(*record, group))
        Send({{std::string(name) + ".ClaimedKeys", ToCloudValue(group.ClaimedKeys)}, {std::string(name) + ".Key", group.Key}});
}

void FireStore::UpdateQuestGroup(const RemoteQuestGroupData& group) {
    RemoteUserData* record = Loaded();
    if (!record) return;
    if (const char* name = GroupName(*record, group)) Send({{name, ToCloudValue(group)}});
}

void FireStore::UpdateNextSeasonBattlePass(const BattlePass& battlePass) {
    State& state = Statics();
    RemoteUserData* record = Loaded();
    if (!record) return;
    // Comes after the check for a record, so a season change without one leaves no entry; a record
    // without an id still adds one, though Send() then sends nothing.
    state.seasonWrites.push_back({battlePass.season, battlePass.seasonId, battlePass.level, battlePass.nextSeasonRefresh});
    record->KillCount = Stat(UserProperty::kKillCount);
    record->BattlePass = RemoteBattlePassData(battlePass);
    Send({{"BattlePass", ToCloudValue(record->BattlePass)}, {"KillCount", record->KillCount}});
}

void FireStore::UpdateBattlePassEXP(const BattlePass& battlePass) {
    RemoteUserData* record = Loaded();
    if (!record) return;
    // A full conversion is made just to take three members from it; the record's other battle-pass
    // members, ClaimedRewards among them, are left alone and not sent.
    const RemoteBattlePassData now(battlePass);
    record->BattlePass.Exp = now.Exp;
    record->BattlePass.Level = now.Level;
    record->BattlePass.CanClaimRewards = now.CanClaimRewards;
    Send({{"BattlePass.Exp", record->BattlePass.Exp},
          {"BattlePass.Level", record->BattlePass.Level},
          {"BattlePass.CanClaimRewards", ToCloudValue(record->BattlePass.CanClaimRewards)}});
}

void FireStore::UpdateBattlePassRewardClaimed(const BattlePass& battlePass) {
    RemoteUserData* record = Loaded();
    if (!record) return;
    // Both lists move together in one request, so the document does not show a reward as claimed
    // and still claimable between two writes.
    record->BattlePass.CanClaimRewards = battlePass.canClaimRewards;
    record->BattlePass.ClaimedRewards = battlePass.claimedRewards;
    Send({{"BattlePass.CanClaimRewards", ToCloudValue(record->BattlePass.CanClaimRewards)},
          {"BattlePass.ClaimedRewards", ToCloudValue(record->BattlePass.ClaimedRewards)}});
}

// Sends what the record holds and changes nothing, so the new values must be put into the record
// first, through LoadedUserData() for example.
void FireStore::UpdateAchievementTrophy() {
    RemoteUserData* record = Loaded();
    if (!record) return;
    Send({{"AchievementTrophy", ToCloudValue(record->AchievementTrophy)}});
}

void FireStore::UpdateAchievementClaimed(int32_t achievementId, bool claimed, bool vipClaimed) {
    RemoteUserData* record = Loaded();
    if (!record) return;
    const std::string key = std::to_string(achievementId);
    // An entry that exists is kept and only its two flags below change; a missing one is created
    // from the id. For achievement 12 the key is "12", and just that entry is sent, not the whole
    // map.
    auto [it, added] = record->AchievementTrophy.Achievements.try_emplace(key, RemoteAchievementData(achievementId));
    it->second.Claimed = claimed;
    it->second.VipClaimed = vipClaimed;
    // The achievement's id is digits and a minus at most: a safe field name.
    Send({{"AchievementTrophy.Achievements." + key, ToCloudValue(it->second)}});
}

void FireStore::UpdateActiveIAPPackage(int32_t id, platform::DateTime promotionEndTime) {
    RemoteUserData* record = Loaded();
    if (!record) return;
    // An empty list is first filled from the local packages, so sending it whole does not leave
    // out those already active. The search comes afterwards, so a package found there gets the new
    // end time instead of a second entry.
    if (record->ActiveIAPPackages.empty()) record->ActiveIAPPackages = RemoteUserData::GetActiveIAPPackages();
    auto it = std::find_if(record->ActiveIAPPackages.begin(), record->ActiveIAPPackages.end(),
                           [&](const RemoteIAPPackage& p) { return p.Id == id; });
    if (it == record->ActiveIAPPackages.end())
        record->ActiveIAPPackages.emplace_back(id, promotionEndTime);
    else
        it->EndPromotionTime = promotionEndTime;
    Send({{"ActiveIAPPackages", ToCloudValue(record->ActiveIAPPackages)}});
}

void FireStore::SaveGameData(const GameMatchData& record) {
    // With 1234 trophies a release build files this under "Actions/12/list". The last argument
    // repeats the division as a number for SavedRecords().
    AddRecord(actionKey() + "/" + Bucket(record.Trophy) + "/" + kRecordList, record, false, record.Trophy / 100);
}

// Co-op records lie directly in their collection, without buckets; the 0 is only what
// SavedRecords() reports.
void FireStore::SaveGameDataCoop(const GameMatchData& record) { AddRecord(actionCoopKey(), record, false, 0); }

void FireStore::SaveGameDataCheatTest(const GameMatchData& record) {
    // The bucket is only reported here and is no part of the path, which is why FindCheatTest()
    // can go straight to the id.
    AddRecord(cheatTestActionKey, record, true, record.Trophy / 100);
}

void FireStore::SaveGameDataCoopCheatTest(const GameMatchData& record) { AddRecord(cheatTestActionCoopKey, record, true, 0); }

CloudValue FireStore::RecordDocument(const GameMatchData& record) { return StoredRecord::Document(record); }

CloudTask<GameMatchData> FireStore::FindGameAction(const std::string& id) {
    // The id becomes the last segment of a path, so one that is no valid segment is refused before
    // the store is asked.
    if (std::string why = platform::CloudPath::CheckSegment(id); !why.empty())
        return CloudTask<GameMatchData>::Failed("the record id " + why);
    platform::CloudDocumentStore* store = platform::Cloud::Store();
    if (!store) return CloudTask<GameMatchData>::Failed("no cloud");
    // A PVP record is filed in its trophy bucket: every bucket is looked in.
    platform::CloudStatus status;
    // An id does not tell its bucket, so each bucket with a "list" gives one candidate, such as
    // "Actions/0/list/" or "Actions/12/list/" followed by the id. RecordAt() then reads them in
    // turn.
    std::vector<std::string> paths;
    for (const platform::CloudListEntry& bucket : store->List(actionKey(), &status))
        if (std::find(bucket.subCollections.begin(), bucket.subCollections.end(), kRecordList) != bucket.subCollections.end())
            paths.push_back(actionKey() + "/" + bucket.id + "/" + kRecordList + "/" + id);
    // Asked after the loop, since the listing fills in status; paths gathered from a failed
    // listing are dropped.
    if (!status.Ok()) return CloudTask<GameMatchData>::Failed(status.error);
    return RecordAt(paths);
}

CloudTask<GameMatchData> FireStore::FindCheatTest(const std::string& id) {
    if (std::string why = platform::CloudPath::CheckSegment(id); !why.empty())
        return CloudTask<GameMatchData>::Failed("the record id " + why);
    // Looks only among the PVP cheat tests; the co-op ones are in a collection of their own.
    return RecordAt({std::string(cheatTestActionKey) + "/" + id});
}

// Deletes, despite its name. The path is worked out from the record's present Trophy, so that must
// still fall into the bucket it was stored in: a record filed at 1234 is in bucket 12 and is not
// reached with 1300.
void FireStore::RemoteGameMatchData(const GameMatchData& record) {
    if (std::string why = platform::CloudPath::CheckSegment(record.id); !why.empty()) return;
    if (platform::CloudDocumentStore* store = platform::Cloud::Store()) {
        const std::string path = actionKey() + "/" + Bucket(record.Trophy) + "/" + kRecordList + "/" + record.id;
        Warn("deleting " + path, store->Delete(path));
    }
}

// These three return the live lists, not snapshots; later writes add to them, so copy one to
// compare before and after.
const std::vector<FireStore::SentUpdate>& FireStore::SentUpdates() { return Statics().sent; }
const std::vector<FireStore::SavedRecord>& FireStore::SavedRecords() { return Statics().savedRecords; }
const std::vector<FireStore::SeasonWrite>& FireStore::SeasonWrites() { return Statics().seasonWrites; }

void FireStore::UpdateDailyOffer(const Shop& shop) {
    RemoteUserData* record = Loaded();
    if (!record) return;
    // Replaces the whole offer, and with it the item ids that UpdateDailyOfferShopItem() looks up.
    record->DailyOffer = RemoteUserData::GetShop(shop);
    Send({{"DailyOffer", ToCloudValue(record->DailyOffer)}});
}

void FireStore::UpdateDailyOfferShopItem(const ShopItem& shopItem) {
    RemoteUserData* record = Loaded();
    if (!record) return;
    auto& items = record->DailyOffer.Items;
    // Items are matched by DetailId(), the id under which the record lists them.
    auto it = std::find_if(items.begin(), items.end(), [&](const RemoteShopItemData& i) { return i.Id == shopItem.DetailId(); });
    // The record lists the offer it was written with; an item of another offer has no entry.
    if (it == items.end()) return;
    it->Quantity = shopItem.Quantity();
    Send({{"DailyOffer.Items", ToCloudValue(items)}});
}

}  // namespace gatehold
