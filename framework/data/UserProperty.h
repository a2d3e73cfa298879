/*
 * Gives game code typed access to the player's properties, so that it need not spell out their
 * names. A getter or setter passes its name constant through Get or Set, or straight to the
 * attribute calls, and UserData looks the record up anew each time. No value is cached, so a read
 * sees the latest change, and the accessors can be called at any time, even without a store.
 */
#pragma once
// The game's named stats and attributes of UserData. Each name is also the observer scope that
// a change of it notifies. A stat the schema lacks reads Int 0 and ignores writes.
#include <cstdint>
#include <string>

#include "framework/util/SpriteRef.h"
#include "framework/values/StatValue.h"

namespace gatehold {

// Only static members: there is no state that an object could hold.
class UserProperty {
public:
    UserProperty() = delete;

    // These texts must match the names in the schema exactly, spaces and case included. If a stat
    // is renamed there, change it here too, or it reads Int 0 from then on; the saved value is not
    // lost, as the file goes by id.
    static constexpr const char* kLevel = "Level";
    static constexpr const char* kVip = "Vip";
    // Unlike the two above, this and the stats below aren't built in, so the schema has to define
    // them.
    static constexpr const char* kOpenChest = "Open Chest";
    static constexpr const char* kCritDmg = "Crit Dmg";
    static constexpr const char* kTrophy = "Trophy";
    static constexpr const char* kWinStreak = "Win Streak";
    static constexpr const char* kRank = "Rank";
    static constexpr const char* kMaxTrophy = "Max Trophy";
    static constexpr const char* kLastRank = "Last Rank";
    static constexpr const char* kWinCount = "Win Count";
    static constexpr const char* kLoseCount = "Lose Count";
    static constexpr const char* kKillCount = "Kill Count";
    static constexpr const char* kPaidBattlePass = "Paid Battle Pass";
    static constexpr const char* kMaxPVPWave = "Max PVP Wave";
    static constexpr const char* kMaxCoopWave = "Max Coop Wave";
    static constexpr const char* kRemoveAds = "Remove Ads";
    // This and the next one name attributes, which have a name map of their own apart from the
    // stats.
    static constexpr const char* kAvatar = "Avatar";
    static constexpr const char* kPlayerName = "Player Name";

    static StatValue Level() { return Get(kLevel); }
    // Setters replace the value and don't add to it: with Level at 4, SetLevel of Int 1 leaves 1.
    // To add, call UserData::AddStatValue with the name constant.
    static void SetLevel(const StatValue& value) { Set(kLevel, value); }
    static StatValue Vip() { return Get(kVip); }
    static void SetVip(const StatValue& value) { Set(kVip, value); }
    static StatValue OpenChest() { return Get(kOpenChest); }
    static void SetOpenChest(const StatValue& value) { Set(kOpenChest, value); }
    static StatValue CritDmg() { return Get(kCritDmg); }
    static void SetCritDmg(const StatValue& value) { Set(kCritDmg, value); }
    static StatValue Trophy() { return Get(kTrophy); }
    static void SetTrophy(const StatValue& value) { Set(kTrophy, value); }
    static StatValue WinStreak() { return Get(kWinStreak); }
    static void SetWinStreak(const StatValue& value) { Set(kWinStreak, value); }
    static StatValue Rank() { return Get(kRank); }
    static void SetRank(const StatValue& value) { Set(kRank, value); }
    // A stat of its own: SetTrophy doesn't raise it, so the caller has to.
    static StatValue MaxTrophy() { return Get(kMaxTrophy); }
    static void SetMaxTrophy(const StatValue& value) { Set(kMaxTrophy, value); }
    // Likewise not filled in by SetRank; a caller that wants the old rank here must store it
    // first.
    static StatValue LastRank() { return Get(kLastRank); }
    static void SetLastRank(const StatValue& value) { Set(kLastRank, value); }
    static StatValue WinCount() { return Get(kWinCount); }
    static void SetWinCount(const StatValue& value) { Set(kWinCount, value); }
    static StatValue LoseCount() { return Get(kLoseCount); }
    static void SetLoseCount(const StatValue& value) { Set(kLoseCount, value); }
    static StatValue KillCount() { return Get(kKillCount); }
    static void SetKillCount(const StatValue& value) { Set(kKillCount, value); }
    static StatValue PaidBattlePass() { return Get(kPaidBattlePass); }
    static void SetPaidBattlePass(const StatValue& value) { Set(kPaidBattlePass, value); }
    static StatValue MaxPVPWave() { return Get(kMaxPVPWave); }
    static void SetMaxPVPWave(const StatValue& value) { Set(kMaxPVPWave, value); }
    static StatValue MaxCoopWave() { return Get(kMaxCoopWave); }
    static void SetMaxCoopWave(const StatValue& value) { Set(kMaxCoopWave, value); }
    static StatValue RemoveAds() { return Get(kRemoveAds); }
    static void SetRemoveAds(const StatValue& value) { Set(kRemoveAds, value); }

    // The sprite of the "Avatar" attribute; nothing in the game shows it.
    static SpriteRef Avatar();
    // Throws InvalidCastError if the schema gives the attribute another kind than sprite.
    static void SetAvatar(const SpriteRef& sprite);
    // The text of the "Player Name" attribute.
    static std::string PlayerName();
    static void SetPlayerName(const std::string& text);

    // UserData's day logic; false and 0 without a store.
    static bool FirstLoginDay();
    // 0 can also mean that the last-seen day was today, so it doesn't tell whether there is a
    // store.
    static int32_t OfflineDay();

private:
    // Private, so that outside code goes through the named accessors and a mistyped name can't
    // slip in.
    static StatValue Get(const char* statName);
    static void Set(const char* statName, const StatValue& value);
};

}  // namespace gatehold
