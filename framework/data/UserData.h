#pragma once
// The player's stats and attributes, defined by the user-data schema of the root definitions
// asset. The save file keys them by definition id, so renaming a stat keeps its value; code
// reaches them by name, and each change notifies the name as the observer scope. The block also
// keeps the last day the player was seen, from which a run knows whether it began on a new day.
#include <cstdint>
#include <map>
#include <set>
#include <string>

#include "framework/values/AttributeData.h"
#include "framework/data/LocalData.h"
#include "framework/values/SafeStatData.h"
#include "framework/util/SpriteRef.h"
#include "framework/values/StatData.h"
#include "framework/values/StatValue.h"
#include "framework/util/TemplateRef.h"
#include "platform/DateTime.h"

namespace gatehold {

class UserDataDefinition;

class UserData : public UserDataBlock<UserData> {
    GATEHOLD_BLOCK(UserData)
public:
    UserData() = default;
    // The name maps point into the records of this very block.
    UserData(const UserData&) = delete;
    UserData& operator=(const UserData&) = delete;

    // Every operation below works on the store's block. Without a store (after quit) getters
    // give their "missing" answer and setters change nothing.

    // The plain stat's value, else the safe stat's as an Int, else Int 0. By id as by name, a
    // plain record whose definition has since been made safe is passed over for the safe one.
    static StatValue GetStatValue(int32_t statId);
    static StatValue GetStatValue(const std::string& statName);
    // The plain stat's name, else the safe stat's, else "N/A".
    static std::string GetStatName(int32_t statId);

    // False, with nothing notified, when the block has no such stat. A safe stat takes only an
    // Int; a Float throws InvalidCastError before anything changes, as does an addition whose
    // operands differ in type. The block is marked dirty before the observers hear of it, so an
    // observer that throws cannot leave the change unsaved.
    static bool SetStatValue(int32_t statId, const StatValue& value);
    static bool SetStatValue(const std::string& statName, const StatValue& value);
    // The stat-value addition: the old value's type, saturating.
    static bool AddStatValue(int32_t statId, const StatValue& value);
    static bool AddStatValue(const std::string& statName, const StatValue& value);

    // A copy of the attribute's value; an empty String value when the block has no such attribute.
    static AttributeValue Attr(int32_t attributeId);
    static AttributeValue AttrValue(const std::string& attributeName);

    // Nothing when the block has no such attribute; a value of another kind than the
    // attribute's throws InvalidCastError and changes nothing. Marks dirty, then notifies.
    static void SetAttrValue(int32_t attributeId, const std::string& text);
    static void SetAttrValue(int32_t attributeId, const SpriteRef& sprite);
    static void SetAttrValue(int32_t attributeId, const TemplateRef& objectTemplate);
    static void SetAttrValue(const std::string& attributeName, const std::string& text);
    static void SetAttrValue(const std::string& attributeName, const SpriteRef& sprite);
    static void SetAttrValue(const std::string& attributeName, const TemplateRef& objectTemplate);

    // Local midnight of the last day the block was loaded, paused or quit.
    platform::DateTime DateOff() const { return dayOff; }
    // Takes the value as the last-seen day and then counts today as a new login against it.
    void SetDateOff(platform::DateTime value);
    // Whether this run's load came on a later local day than the last-seen one.
    bool FirstLoginDay() const { return firstLoginDay; }
    // Whole days from the last-seen day to the load's day; negative when the clock went back.
    int32_t OfflineDay() const { return offlineDay; }
    // Counts today against the last-seen day (the day flag and the offline days), then makes
    // today the last-seen day. Runs at every load and at each local midnight the game stays open.
    void UpdateNewDayLogin();

    // Adds a record, with the definition's initial value, for every stat and attribute of the
    // schema that the block lacks. Records the schema no longer has are kept, values and all,
    // so that a definition taken out by mistake and put back loses nothing.
    void UpdateNewProperties();

    void OnInit() override;
    void OnLoad() override;
    std::vector<std::string> MissingAssets() const override;
    void OnPause() override;
    void OnQuit() override;

    // The records by definition id, as saved.
    const std::map<int32_t, StatData>& Stats() const { return stats; }
    const std::map<int32_t, SafeStatData>& SafeStats() const { return safeStats; }
    const std::map<int32_t, AttributeData>& Attrs() const { return attrs; }

    template <class V>
    void Visit(V& v) {
        v("dayOff", dayOff);
        v("stats", stats);
        v("safeStats", safeStats);
        v("attrs", attrs);
        v("FirstLoginDay", firstLoginDay);
        v("OfflineDay", offlineDay);
    }

private:
    void RebuildNameMaps(const UserDataDefinition* schema);
    bool ChangeStat(StatData* plain, SafeStatData* safe, const std::string& scope, const StatValue& value, bool add);
    template <class X>
    void ChangeAttr(AttributeData* record, const std::string& scope, const X& value);

    StatData* FindPlain(int32_t statId);
    SafeStatData* FindSafe(int32_t statId);
    AttributeData* FindAttr(int32_t attributeId);
    StatData* FindPlain(const std::string& statName);
    SafeStatData* FindSafe(const std::string& statName);
    AttributeData* FindAttr(const std::string& attributeName);

    platform::DateTime dayOff;
    std::map<int32_t, StatData> stats;
    std::map<int32_t, SafeStatData> safeStats;
    std::map<int32_t, AttributeData> attrs;
    bool firstLoginDay = false;
    int32_t offlineDay = 0;

    // Not saved: rebuilt at every load, over the records whose definitions are in the schema.
    std::map<std::string, StatData*> nameStatMap;
    std::map<std::string, SafeStatData*> nameSafeStatMap;
    std::map<std::string, AttributeData*> nameAttrMap;
    // Plain records kept for a stat that the schema now holds safe.
    std::set<int32_t> shadowedPlain;
};

}  // namespace gatehold
