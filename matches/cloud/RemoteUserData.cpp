/*
 * Converts between the live game objects and a user's cloud record, and checks such a record. The
 * Get methods and the converting constructors copy from the inventory, quests, shops and store,
 * giving empty or default records where a source is missing. FromCloud walks the document by
 * handing a CloudRecordReader to each record's Visit; a missing or mistyped field keeps its
 * default, and mistyped ones can be noted. Reading checks types and integer widths but not whether
 * amounts make sense, so Validate has to be run on the result for that.
 */
#include "matches/cloud/RemoteUserData.h"

#include <cmath>
#include <limits>

#include "framework/items/CardFragment.h"
#include "framework/items/Hero.h"
#include "framework/items/UserInventory.h"
#include "platform/WallClock.h"
#include "progression/battlepass/BattlePass.h"
#include "progression/quests/UserQuest.h"
#include "progression/shops/UserShop.h"
#include "services/UserStore.h"

namespace gatehold {

using platform::CloudValue;
using platform::DateTime;
using platform::DateTimeKind;

namespace {

// Asked from the clock at each conversion and not stored, so a change of the local offset during a
// run is followed.
platform::TimeSpan LocalOffset() { return platform::WallClock::Current()->LocalOffset(); }

// notes may be null; the readers then return the same values and the reasons are dropped. where is
// the path of the field, such as "BattlePass.Level".
void Note(std::vector<std::string>* notes, const std::string& where, const std::string& what) {
    if (notes) notes->push_back(where + ": " + what);
}

// Reads a whole number into a narrower type without wrapping: for int32_t, 3000000000 is refused
// instead of turning into -1294967296. A number held as floating point, such as 5.0, is refused
// too. out is untouched on failure.
template <class Int>
bool ReadInteger(const CloudValue& value, Int& out, const std::string& where, std::vector<std::string>* notes) {
    if (!value.is_number_integer()) {
        Note(notes, where, "expected a whole number");
        return false;
    }
    // Unsigned values are handled first and compared as uint64_t. Read as int64_t,
    // 18446744073709551615 would become -1 and pass the range test below.
    if (value.is_number_unsigned()) {
        if (value.get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<Int>::max())) {
            Note(notes, where, "out of range");
            return false;
        }
        out = static_cast<Int>(value.get<uint64_t>());
        return true;
    }
    const int64_t read = value.get<int64_t>();
    if (read < std::numeric_limits<Int>::min() || read > std::numeric_limits<Int>::max()) {
        Note(notes, where, "out of range");
        return false;
    }
    out = static_cast<Int>(read);
    return true;
}

bool ReadValue(const CloudValue& value, int32_t& out, const std::string& where, std::vector<std::string>* notes) {
    return ReadInteger(value, out, where, notes);
}
bool ReadValue(const CloudValue& value, int64_t& out, const std::string& where, std::vector<std::string>* notes) {
    return ReadInteger(value, out, where, notes);
}
// Whole numbers are accepted too, so a balance stored as 5 reads as 5.0. The type is tested first
// because get throws on a value that is not a number.
bool ReadValue(const CloudValue& value, double& out, const std::string& where, std::vector<std::string>* notes) {
    if (!value.is_number() || !std::isfinite(value.get<double>())) {
        Note(notes, where, "expected a number");
        return false;
    }
    out = value.get<double>();
    return true;
}
// Strict on purpose of type: the numbers 0 and 1 are not taken for false and true.
bool ReadValue(const CloudValue& value, bool& out, const std::string& where, std::vector<std::string>* notes) {
    if (!value.is_boolean()) {
        Note(notes, where, "expected true or false");
        return false;
    }
    out = value.get<bool>();
    return true;
}
bool ReadValue(const CloudValue& value, std::string& out, const std::string& where, std::vector<std::string>* notes) {
    if (!value.is_string()) {
        Note(notes, where, "expected a text");
        return false;
    }
    out = value.get<std::string>();
    return true;
}
bool ReadValue(const CloudValue& value, DateTime& out, const std::string& where, std::vector<std::string>* notes) {
    auto read = platform::CloudTime::Read(value);
    if (!read) {
        Note(notes, where, "expected a timestamp");
        return false;
    }
    out = *read;
    return true;
}
// Declared ahead of CloudRecordReader because the containers and records nest in one another.
// Argument-dependent lookup alone would not find these overloads for a list of plain strings.
template <class T>
bool ReadValue(const CloudValue& value, std::vector<T>& out, const std::string& where, std::vector<std::string>* notes);
template <class T>
bool ReadValue(const CloudValue& value, std::map<std::string, T>& out, const std::string& where,
               std::vector<std::string>* notes);
// The catch-all overload: a type with no reader of its own lands here and must have a Visit. A new
// plain field type, float for example, needs its own overload or it will not compile.
template <class Record>
bool ReadValue(const CloudValue& value, Record& out, const std::string& where, std::vector<std::string>* notes);

// The visitor given to a record's Visit, which calls it with a name and a field. It keeps a
// reference to the object, so it must not outlive it; here it lives for one Visit.
class CloudRecordReader {
public:
    CloudRecordReader(const CloudValue& object, std::string where, std::vector<std::string>* notes)
        : object_(object), where_(std::move(where)), notes_(notes) {}

    // A missing member and a null one are both skipped without a note; a member of the wrong type
    // is noted and the field keeps its value.
    template <class T>
    void operator()(const char* name, T& out) {
        auto it = object_.find(name);
        if (it == object_.end() || it->is_null()) return;
        // Starts from the current value, not an empty one, so a nested record keeps its defaults
        // for members that the document lacks. At the top level the path is the bare name, below
        // it "BattlePass" and "Level" make "BattlePass.Level".
        T read = out;
        if (ReadValue(*it, read, where_.empty() ? name : where_ + "." + name, notes_)) out = std::move(read);
    }

private:
    const CloudValue& object_;
    std::string where_;
    std::vector<std::string>* notes_;
};

// A list counts as read even when some of its entries do not.
template <class T>
bool ReadValue(const CloudValue& value, std::vector<T>& out, const std::string& where, std::vector<std::string>* notes) {
    if (!value.is_array()) {
        Note(notes, where, "expected a list");
        return false;
    }
    out.clear();
    for (size_t i = 0; i < value.size(); ++i) {
        T entry{};
        // The result is ignored on purpose: a bad entry stays as a default value so that later
        // entries keep their index. ["a", 5] read as texts gives "a" and an empty text, with a
        // note at index 1.
        ReadValue(value[i], entry, where + "[" + std::to_string(i) + "]", notes);
        out.push_back(std::move(entry));
    }
    return true;
}

// CloudTime::Is keeps a timestamp from being taken for a map. As with lists, a bad member stays in
// the map under its key with a default value.
template <class T>
bool ReadValue(const CloudValue& value, std::map<std::string, T>& out, const std::string& where,
               std::vector<std::string>* notes) {
    if (!value.is_object() || platform::CloudTime::Is(value)) {
        Note(notes, where, "expected a map");
        return false;
    }
    out.clear();
    for (const auto& [key, member] : value.items()) {
        T entry{};
        ReadValue(member, entry, where + "." + key, notes);
        out.emplace(key, std::move(entry));
    }
    return true;
}

// Returns true even when members inside failed, so the enclosing reader keeps the partly filled
// record; the failures show up in the notes alone.
template <class Record>
bool ReadValue(const CloudValue& value, Record& out, const std::string& where, std::vector<std::string>* notes) {
    if (!value.is_object() || platform::CloudTime::Is(value)) {
        Note(notes, where, "expected a map");
        return false;
    }
    CloudRecordReader reader(value, where, notes);
    out.Visit(reader);
    return true;
}

// The checks of one record's amounts and counts.
class RangeCheck {
public:
    // Filled in the order of the checks. None of them stops the others, so one pass reports every
    // problem it finds.
    std::vector<std::string> problems;

    // The minimum itself is allowed. The values are widened to 64 bits, so 32-bit and 64-bit
    // fields share this check.
    void AtLeast(const std::string& where, int64_t value, int64_t min) {
        if (value < min) problems.push_back(where + ": " + std::to_string(value) + " is below " + std::to_string(min));
    }
    // Written as a negated range because comparisons with NaN are false: NaN is reported here,
    // while a plain test for below or above would let it through.
    void Balance(const std::string& where, double value) {
        if (!(value >= 0 && value <= RemoteUserData::kMaxBalance))
            problems.push_back(where + ": " + std::to_string(value) + " is not a balance from 0 to 1e15");
    }
    // Counts bytes and not letters, so non-ASCII UTF-8 text reaches the limit with fewer
    // characters.
    void Text(const std::string& where, const std::string& value) {
        if (value.size() > RemoteUserData::kMaxTextBytes)
            problems.push_back(where + ": longer than " + std::to_string(RemoteUserData::kMaxTextBytes) + " bytes");
    }
    // Returns whether the size is within the limit. Callers walk the entries only on true, so an
    // oversized list gives one problem and not one for each entry.
    template <class List>
    bool Count(const std::string& where, const List& list) {
        if (list.size() <= RemoteUserData::kMaxListEntries) return true;
        problems.push_back(where + ": more than " + std::to_string(RemoteUserData::kMaxListEntries) + " entries");
        return false;
    }
    void QuestGroup(const std::string& where, const RemoteQuestGroupData& group) {
        AtLeast(where + ".Key", group.Key, 0);
        Count(where + ".ClaimedKeys", group.ClaimedKeys);
        if (Count(where + ".Quests", group.Quests))
            for (size_t i = 0; i < group.Quests.size(); ++i)
                AtLeast(where + ".Quests[" + std::to_string(i) + "].Progress", group.Quests[i].Progress, 0);
    }
};

}  // namespace

CloudValue ToCloudValue(int32_t value) { return CloudValue(value); }
CloudValue ToCloudValue(int64_t value) { return CloudValue(value); }
CloudValue ToCloudValue(double value) { return CloudValue(value); }
CloudValue ToCloudValue(bool value) { return CloudValue(value); }
CloudValue ToCloudValue(const std::string& value) { return CloudValue(value); }
// Unlike the plain values above, a date is passed on together with the local offset.
CloudValue ToCloudValue(const DateTime& value) { return platform::CloudTime::Make(value, LocalOffset()); }

// The refresh time is stored as UTC. A Local time is shifted, while the other kinds are taken to
// be UTC already and only relabelled: at an offset of +2 hours, Local 10:00 becomes 08:00, but an
// unspecified 10:00 stays 10:00.
RemoteBattlePassData::RemoteBattlePassData(const BattlePass& battlePass)
    : Level(battlePass.level),
      Season(battlePass.season),
      SeasonId(battlePass.seasonId),
      Exp(battlePass.exp.Value()),
      NextRefreshTime(battlePass.nextSeasonRefresh.Kind() == DateTimeKind::Local
                          ? battlePass.nextSeasonRefresh.ToUniversalTime(LocalOffset())
                          : DateTime::SpecifyKind(battlePass.nextSeasonRefresh, DateTimeKind::Utc)),
      ClaimedRewards(battlePass.claimedRewards),
      CanClaimRewards(battlePass.canClaimRewards) {}

// The way back: the date is marked as UTC whatever kind it arrived with, then turned into local
// time, so a stored 08:00 gives 10:00 at +2 hours. The battle pass is overwritten in place.
void RemoteBattlePassData::ToBattlePass(BattlePass& battlePass) const {
    battlePass.level = Level;
    battlePass.season = Season;
    battlePass.seasonId = SeasonId;
    battlePass.nextSeasonRefresh = DateTime::SpecifyKind(NextRefreshTime, DateTimeKind::Utc).ToLocalTime(LocalOffset());
    battlePass.claimedRewards = ClaimedRewards;
    battlePass.canClaimRewards = CanClaimRewards;
    battlePass.exp.SetValue(Exp);
}

// Lists fragments by way of the hero they refer to. A fragment is left out when it has no "Hero"
// reference, or when that hero is not in the inventory or has no amount.
std::vector<RemoteCardData> RemoteUserData::GetCards() {
    std::vector<RemoteCardData> cards;
    UserInventory* inventory = UserInventory::Ins();
    if (!inventory) return cards;
    for (CardFragment* fragment : inventory->FindAll<CardFragment>()) {
        const ReferenceDetail* reference = fragment->Reference("Hero");
        Hero* hero = reference ? inventory->Find<Hero>(reference->referenceId) : nullptr;
        if (!hero || hero->Amount() <= 0) continue;
        // The class comes from the hero and the amount from the fragment, so an owned hero with 0
        // fragments still gives an entry.
        cards.push_back({fragment->DetailId(), hero->Class(), fragment->Amount()});
    }
    return cards;
}

// An unknown group still gives a record that carries the requested id, with the other fields at
// their defaults. ClaimedKeys and Quests are not filled here; a caller that needs them must add
// them.
RemoteQuestGroupData RemoteUserData::GetQuestGroup(int32_t groupId) {
    RemoteQuestGroupData record;
    record.GroupId = groupId;
    const UserQuest* quests = UserQuest::Ins();
    if (const QuestGroup* group = quests ? quests->FindQuestGroup(groupId) : nullptr) {
        DateTime next = group->NextRefreshTime();
        record.NextRefreshTime = next.Kind() == DateTimeKind::Local ? next.ToUniversalTime(LocalOffset())
                                                                     : DateTime::SpecifyKind(next, DateTimeKind::Utc);
        record.Key = group->Key();
    }
    return record;
}

RemoteShopItemData::RemoteShopItemData(const ShopItem& item) : Id(item.DetailId()), Quantity(item.Quantity()) {}

// An unknown shop id gives a record with that id, no items and the default refresh time.
RemoteShopData RemoteUserData::GetShop(int32_t shopId) {
    const UserShop* block = UserShop::Ins();
    const Shop* shop = block ? block->FindShop(shopId) : nullptr;
    if (shop) return GetShop(*shop);
    RemoteShopData record;
    record.Id = shopId;
    return record;
}

RemoteShopData RemoteUserData::GetShop(const Shop& shop) {
    RemoteShopData record;
    record.Id = shop.ShopId();
    DateTime next = shop.NextRefreshTime();
    // Shop times are kept as local time, unlike the quest and battle pass times: a Utc value is
    // converted and the other kinds stay as they are.
    if (next.Kind() == DateTimeKind::Utc) next = next.ToLocalTime(LocalOffset());
    record.NextRefreshTime = next;
    // The items come from the UserShop block and not from the shop passed in, so without the block
    // the list stays empty.
    if (UserShop* block = UserShop::Ins())
        for (const ShopItem* item : block->FindByGroup(shop.ShopId())) record.Items.emplace_back(*item);
    return record;
}

// Keys with an amount of 0 are listed too; without an inventory the list is empty.
std::vector<RemoteKeyData> RemoteUserData::GetKeys() {
    std::vector<RemoteKeyData> keys;
    if (const UserInventory* inventory = UserInventory::Ins())
        for (const auto& key : inventory->ChestKeys()) keys.push_back({key->ChestId(), key->Amount()});
    return keys;
}

std::vector<RemoteIAPPackage> RemoteUserData::GetActiveIAPPackages() {
    std::vector<RemoteIAPPackage> packages;
    const UserStore* store = UserStore::Ins();
    if (!store) return packages;
    for (const auto& record : store->InStorePackages()) {
        const IAPPackage* package = record->Package();
        // Leaves out a record only when its package is found and marked activeOnLoad; a record
        // whose package is null is kept.
        if (package && package->activeOnLoad) continue;
        // The end time follows the same rule as the battle pass refresh: Local is shifted to UTC,
        // other kinds are relabelled.
        const DateTime end = record->promotionEndTime.Kind() == DateTimeKind::Local
                                 ? record->promotionEndTime.ToUniversalTime(LocalOffset())
                                 : DateTime::SpecifyKind(record->promotionEndTime, DateTimeKind::Utc);
        packages.emplace_back(record->packageId, end);
    }
    return packages;
}

CloudValue RemoteUserData::ToCloud() const { return ToCloudValue(*this); }

// Gives a record for any document: one that is not a map yields the defaults and a single note
// with an empty path. Compare the notes, not the return value, to learn whether something was
// skipped.
RemoteUserData RemoteUserData::FromCloud(const CloudValue& document, std::vector<std::string>* notes) {
    RemoteUserData record;
    ReadValue(document, record, "", notes);
    return record;
}

// An empty list means that the record passed. The record is not changed, so values out of range
// are reported and not clamped.
std::vector<std::string> RemoteUserData::Validate() const {
    RangeCheck check;
    check.Text("Id", Id);
    check.Text("Name", Name);
    // These counts share one rule, at least 0. A new counter belongs in this table, under the name
    // that its problem should show.
    const std::pair<const char*, int32_t> counts[] = {
        {"Critical", Critical}, {"Trophy", Trophy},         {"MaxTrophy", MaxTrophy},   {"WinCount", WinCount},
        {"KillCount", KillCount}, {"LoseCount", LoseCount}, {"MaxCoopWave", MaxCoopWave}, {"Vip", Vip},
        {"RemoveAds", RemoveAds}, {"PaidBattlePass", PaidBattlePass}};
    for (const auto& [name, value] : counts) check.AtLeast(name, value, 0);
    check.Balance("Cash", Cash);
    check.Balance("Coin", Coin);
    check.Balance("CardBox", CardBox);
    if (check.Count("Cards", Cards))
        for (size_t i = 0; i < Cards.size(); ++i) {
            check.AtLeast("Cards[" + std::to_string(i) + "].Amount", Cards[i].Amount, 0);
            check.AtLeast("Cards[" + std::to_string(i) + "].HeroClass", Cards[i].HeroClass, 0);
        }
    if (check.Count("Keys", Keys))
        for (size_t i = 0; i < Keys.size(); ++i) check.AtLeast("Keys[" + std::to_string(i) + "].Amount", Keys[i].Amount, 0);
    check.QuestGroup("DailyQuestGroup", DailyQuestGroup);
    check.QuestGroup("DailyLoginGroup", DailyLoginGroup);
    // The level starts at 1 where the counts start at 0: a level of 0 gives "BattlePass.Level: 0
    // is below 1".
    check.AtLeast("BattlePass.Level", BattlePass.Level, 1);
    check.AtLeast("BattlePass.Exp", BattlePass.Exp, 0);
    check.Count("BattlePass.ClaimedRewards", BattlePass.ClaimedRewards);
    check.Count("BattlePass.CanClaimRewards", BattlePass.CanClaimRewards);
    // Each achievement must lie under its own id in plain decimal form: id 7 under "7" passes,
    // under "07" or "8" it is reported.
    if (check.Count("AchievementTrophy.Achievements", AchievementTrophy.Achievements))
        for (const auto& [key, entry] : AchievementTrophy.Achievements)
            if (key != std::to_string(entry.Id))
                check.problems.push_back("AchievementTrophy.Achievements." + key + ": holds the achievement " +
                                         std::to_string(entry.Id));
    if (check.Count("DailyOffer.Items", DailyOffer.Items))
        for (size_t i = 0; i < DailyOffer.Items.size(); ++i)
            check.AtLeast("DailyOffer.Items[" + std::to_string(i) + "].Quantity", DailyOffer.Items[i].Quantity, 0);
    // Just the number of packages is limited here; their ids and end times are not looked at.
    check.Count("ActiveIAPPackages", ActiveIAPPackages);
    return check.problems;
}

}  // namespace gatehold
