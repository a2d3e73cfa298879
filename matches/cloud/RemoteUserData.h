#pragma once
// The player's cloud document and its nested records. Every member is stored under its own
// name, in declaration order, and nothing else is: the member lists below are the stored form.
// Dates are instants in UTC, written and read as such; whoever shows or compares one as local
// time converts it there.
//
// A document read from the cloud is outside input: each member is read on its own (one of the
// wrong type or out of its type's range keeps its default and is noted), then the amounts and
// counts are checked; a document with a note or a problem is not used.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/DateTime.h"
#include "platform/cloud/CloudValue.h"

namespace gatehold {

class Shop;
class ShopItem;

class BattlePass;

struct RemoteCardData {
    int32_t Id = 0;
    int32_t HeroClass = 0;
    int64_t Amount = 0;

    template <class V>
    void Visit(V& v) {
        v("Id", Id);
        v("HeroClass", HeroClass);
        v("Amount", Amount);
    }
};

struct RemoteKeyData {
    int32_t Id = 0;
    int32_t Amount = 0;

    template <class V>
    void Visit(V& v) {
        v("Id", Id);
        v("Amount", Amount);
    }
};

struct RemoteQuestData {
    int32_t QuestId = 0;
    bool Claimed = false;
    int32_t Progress = 0;

    template <class V>
    void Visit(V& v) {
        v("QuestId", QuestId);
        v("Claimed", Claimed);
        v("Progress", Progress);
    }
};

struct RemoteQuestGroupData {
    int32_t GroupId = 0;
    platform::DateTime NextRefreshTime = platform::DateTime::SpecifyKind(platform::DateTime(), platform::DateTimeKind::Utc);
    int32_t Key = 0;
    std::vector<int32_t> ClaimedKeys;
    std::vector<RemoteQuestData> Quests;

    template <class V>
    void Visit(V& v) {
        v("GroupId", GroupId);
        v("NextRefreshTime", NextRefreshTime);
        v("Key", Key);
        v("ClaimedKeys", ClaimedKeys);
        v("Quests", Quests);
    }
};

struct RemoteBattlePassData {
    int32_t Level = 1;
    int32_t Season = 0;
    int32_t SeasonId = -1;
    int32_t Exp = 0;
    platform::DateTime NextRefreshTime = platform::DateTime::SpecifyKind(platform::DateTime(), platform::DateTimeKind::Utc);
    std::vector<int32_t> ClaimedRewards;
    std::vector<int32_t> CanClaimRewards;

    RemoteBattlePassData() = default;
    // The local battle pass's fields; its season end, local wall time, as the instant it is.
    explicit RemoteBattlePassData(const BattlePass& battlePass);
    // Back into the local battle pass: the season end as local wall time; nothing else of it
    // changes.
    void ToBattlePass(BattlePass& battlePass) const;

    template <class V>
    void Visit(V& v) {
        v("Level", Level);
        v("Season", Season);
        v("SeasonId", SeasonId);
        v("Exp", Exp);
        v("NextRefreshTime", NextRefreshTime);
        v("ClaimedRewards", ClaimedRewards);
        v("CanClaimRewards", CanClaimRewards);
    }
};

struct RemoteAchievementData {
    int32_t Id = 0;
    bool Claimed = false;
    bool VipClaimed = false;

    RemoteAchievementData() = default;
    explicit RemoteAchievementData(int32_t id) : Id(id) {}

    template <class V>
    void Visit(V& v) {
        v("Id", Id);
        v("Claimed", Claimed);
        v("VipClaimed", VipClaimed);
    }
};

struct RemoteAchievementGroupData {
    int32_t GroupId = 1;
    // By the achievement's id in decimal text.
    std::map<std::string, RemoteAchievementData> Achievements;

    RemoteAchievementGroupData() = default;
    explicit RemoteAchievementGroupData(int32_t groupId) : GroupId(groupId) {}

    template <class V>
    void Visit(V& v) {
        v("GroupId", GroupId);
        v("Achievements", Achievements);
    }
};

struct RemoteShopItemData {
    int32_t Id = 0;
    int32_t Quantity = 0;

    RemoteShopItemData() = default;
    RemoteShopItemData(int32_t id, int32_t quantity) : Id(id), Quantity(quantity) {}
    // The item's definition id and what is left of it.
    explicit RemoteShopItemData(const ShopItem& item);

    template <class V>
    void Visit(V& v) {
        v("Id", Id);
        v("Quantity", Quantity);
    }
};

struct RemoteShopData {
    int32_t Id = 0;
    platform::DateTime NextRefreshTime = platform::DateTime::SpecifyKind(platform::DateTime(), platform::DateTimeKind::Utc);
    std::vector<RemoteShopItemData> Items;

    template <class V>
    void Visit(V& v) {
        v("Id", Id);
        v("NextRefreshTime", NextRefreshTime);
        v("Items", Items);
    }
};

struct RemoteIAPPackage {
    int32_t Id = 0;
    platform::DateTime EndPromotionTime = platform::DateTime::SpecifyKind(platform::DateTime(), platform::DateTimeKind::Utc);

    RemoteIAPPackage() = default;
    RemoteIAPPackage(int32_t id, platform::DateTime endPromotionTime) : Id(id), EndPromotionTime(endPromotionTime) {}

    template <class V>
    void Visit(V& v) {
        v("Id", Id);
        v("EndPromotionTime", EndPromotionTime);
    }
};

class RemoteUserData {
public:
    std::string Id;
    std::string Name;
    bool Linked = false;
    platform::DateTime DateOff = platform::DateTime::SpecifyKind(platform::DateTime(), platform::DateTimeKind::Utc);
    int32_t Critical = 0;
    int32_t Trophy = 0;
    int32_t MaxTrophy = 0;
    int32_t WinCount = 0;
    int32_t KillCount = 0;
    int32_t LoseCount = 0;
    int32_t WinStreak = 0;
    int32_t MaxCoopWave = 0;
    int32_t Vip = 0;
    int32_t RemoveAds = 0;
    int32_t PaidBattlePass = 0;
    double Cash = 0;
    double Coin = 0;
    double CardBox = 0;
    std::vector<RemoteCardData> Cards;
    std::vector<RemoteKeyData> Keys;
    RemoteQuestGroupData DailyQuestGroup;
    RemoteQuestGroupData DailyLoginGroup;
    RemoteBattlePassData BattlePass;
    RemoteAchievementGroupData AchievementTrophy;
    RemoteShopData DailyOffer;
    std::vector<RemoteIAPPackage> ActiveIAPPackages;

    RemoteUserData() = default;
    explicit RemoteUserData(std::string id) : Id(std::move(id)) {}

    template <class V>
    void Visit(V& v) {
        v("Id", Id);
        v("Name", Name);
        v("Linked", Linked);
        v("DateOff", DateOff);
        v("Critical", Critical);
        v("Trophy", Trophy);
        v("MaxTrophy", MaxTrophy);
        v("WinCount", WinCount);
        v("KillCount", KillCount);
        v("LoseCount", LoseCount);
        v("WinStreak", WinStreak);
        v("MaxCoopWave", MaxCoopWave);
        v("Vip", Vip);
        v("RemoveAds", RemoveAds);
        v("PaidBattlePass", PaidBattlePass);
        v("Cash", Cash);
        v("Coin", Coin);
        v("CardBox", CardBox);
        v("Cards", Cards);
        v("Keys", Keys);
        v("DailyQuestGroup", DailyQuestGroup);
        v("DailyLoginGroup", DailyLoginGroup);
        v("BattlePass", BattlePass);
        v("AchievementTrophy", AchievementTrophy);
        v("DailyOffer", DailyOffer);
        v("ActiveIAPPackages", ActiveIAPPackages);
    }

    // Builders from local progress.
    // One entry per card fragment whose hero the player owns, in definition order.
    static std::vector<RemoteCardData> GetCards();
    // One entry per chest-key record, in the inventory's order.
    static std::vector<RemoteKeyData> GetKeys();
    // The player's quest group of that id: its next refresh and keys, no quests and no claimed
    // keys (later updates add them); a record of that id alone when the player holds no such
    // group.
    static RemoteQuestGroupData GetQuestGroup(int32_t groupId);
    // One entry per package record, leaving out the packages active on load.
    static std::vector<RemoteIAPPackage> GetActiveIAPPackages();
    // The player's shop of that id, or a record of that id with no items when the player holds
    // no such shop.
    static RemoteShopData GetShop(int32_t shopId);
    // The shop's id, next rotation (local time) and current items in offer order.
    static RemoteShopData GetShop(const Shop& shop);

    // The stored form.
    platform::CloudValue ToCloud() const;
    // Any record's stored form.
    template <class Record>
    static platform::CloudValue RecordToCloud(const Record& record);
    // Read member by member; `notes` gets one line per member that did not read.
    static RemoteUserData FromCloud(const platform::CloudValue& document, std::vector<std::string>* notes = nullptr);
    // The amounts and counts out of their range, each naming its member.
    std::vector<std::string> Validate() const;

    static constexpr size_t kMaxListEntries = 1000;
    static constexpr size_t kMaxTextBytes = 128;
    static constexpr double kMaxBalance = 1e15;
};

// The stored form of one value of any of the member types above (ints, doubles, bools, texts,
// dates, lists, text-keyed maps, records).
platform::CloudValue ToCloudValue(int32_t value);
platform::CloudValue ToCloudValue(int64_t value);
platform::CloudValue ToCloudValue(double value);
platform::CloudValue ToCloudValue(bool value);
platform::CloudValue ToCloudValue(const std::string& value);
platform::CloudValue ToCloudValue(const platform::DateTime& value);
template <class T>
platform::CloudValue ToCloudValue(const std::vector<T>& list);
template <class T>
platform::CloudValue ToCloudValue(const std::map<std::string, T>& map);
template <class Record>
platform::CloudValue ToCloudValue(const Record& record);

namespace detail {
struct CloudRecordWriter {
    platform::CloudValue out = platform::CloudValue::object();
    template <class T>
    void operator()(const char* name, const T& value) {
        out[name] = ToCloudValue(value);
    }
};
}  // namespace detail

template <class T>
platform::CloudValue ToCloudValue(const std::vector<T>& list) {
    platform::CloudValue out = platform::CloudValue::array();
    for (const T& entry : list) out.push_back(ToCloudValue(entry));
    return out;
}

template <class T>
platform::CloudValue ToCloudValue(const std::map<std::string, T>& map) {
    platform::CloudValue out = platform::CloudValue::object();
    for (const auto& [key, entry] : map) out[key] = ToCloudValue(entry);
    return out;
}

template <class Record>
platform::CloudValue ToCloudValue(const Record& record) {
    detail::CloudRecordWriter writer;
    const_cast<Record&>(record).Visit(writer);
    return writer.out;
}

template <class Record>
platform::CloudValue RemoteUserData::RecordToCloud(const Record& record) {
    return ToCloudValue(record);
}

}  // namespace gatehold
