/*
 * Keeps the player's stat and attribute records in line with the schema and serves reads and
 * changes of them by id or by name. On load the day count is updated, records the schema has
 * gained are added, and only then are the name maps built over the finished record maps. The
 * static accessors fetch the store's block, look the record up, plain before safe, and pass
 * changes to ChangeStat or ChangeAttr, which mark the block dirty and notify the record's name.
 */
#include "framework/data/UserData.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "framework/definitions/GameDefinitionAsset.h"
#include "platform/Log.h"
#include "platform/WallClock.h"

namespace gatehold {

namespace {

// Null while there is no definitions asset; both users of the schema have to allow for that.
const UserDataDefinition* Schema() {
    const GameDefinitionAsset* asset = GameDefinitionAsset::Ins();
    return asset ? &asset->userData : nullptr;
}

platform::DateTime Today() { return platform::WallClock::Current()->LocalToday(); }

// For the record maps: gives a pointer to the record inside the map, so a change through it
// changes the block.
template <class Map>
auto FindIn(Map& map, int32_t id) -> typename Map::mapped_type* {
    auto it = map.find(id);
    return it == map.end() ? nullptr : &it->second;
}

// For the name maps, whose values are already record pointers, so the pointer itself is returned
// rather than its address.
template <class Map>
auto FindIn(Map& map, const std::string& name) -> typename Map::mapped_type {
    auto it = map.find(name);
    return it == map.end() ? nullptr : it->second;
}

}  // namespace

StatData* UserData::FindPlain(int32_t statId) {
    // A shadowed record is still in the map but must look absent here, so that callers fall
    // through to the safe record of the same id.
    return shadowedPlain.count(statId) ? nullptr : FindIn(stats, statId);
}
SafeStatData* UserData::FindSafe(int32_t statId) { return FindIn(safeStats, statId); }
AttributeData* UserData::FindAttr(int32_t attributeId) { return FindIn(attrs, attributeId); }
// Needs no check for shadowed records: RebuildNameMaps never enters them under a name.
StatData* UserData::FindPlain(const std::string& statName) { return FindIn(nameStatMap, statName); }
SafeStatData* UserData::FindSafe(const std::string& statName) { return FindIn(nameSafeStatMap, statName); }
AttributeData* UserData::FindAttr(const std::string& attributeName) { return FindIn(nameAttrMap, attributeName); }

StatValue UserData::GetStatValue(int32_t statId) {
    UserData* self = Ins();
    if (!self) return StatValue(0);
    if (const StatData* plain = self->FindPlain(statId)) return plain->value;
    if (const SafeStatData* safe = self->FindSafe(statId)) return StatValue(safe->value.Value());
    return StatValue(0);
}

StatValue UserData::GetStatValue(const std::string& statName) {
    UserData* self = Ins();
    if (!self) return StatValue(0);
    if (const StatData* plain = self->FindPlain(statName)) return plain->value;
    if (const SafeStatData* safe = self->FindSafe(statName)) return StatValue(safe->value.Value());
    return StatValue(0);
}

std::string UserData::GetStatName(int32_t statId) {
    UserData* self = Ins();
    if (!self) return "N/A";
    if (const StatData* plain = self->FindPlain(statId)) return plain->name;
    if (const SafeStatData* safe = self->FindSafe(statId)) return safe->name;
    return "N/A";
}

// Takes at most one record: callers look for a safe one only when there is no plain one. With
// neither, it returns false and the scope goes unused.
bool UserData::ChangeStat(StatData* plain, SafeStatData* safe, const std::string& scope, const StatValue& value,
                          bool add) {
    // Every conversion that can throw runs before the record is touched.
    if (plain) {
        plain->value = add ? plain->value + value : value;
    } else if (safe) {
        // Adding Int 3 to a safe stat that holds 5 gives StatValue(5) + 3, so 8 is stored. A Float
        // operand throws on this line, before SetValue is reached.
        const int32_t next = add ? (StatValue(safe->value.Value()) + value).ToInt() : value.ToInt();
        safe->value.SetValue(next);
    } else {
        return false;
    }
    dirty = true;
    Notify({scope});
    return true;
}

bool UserData::SetStatValue(int32_t statId, const StatValue& value) {
    UserData* self = Ins();
    if (!self) return false;
    StatData* plain = self->FindPlain(statId);
    SafeStatData* safe = plain ? nullptr : self->FindSafe(statId);
    // Observers listen by name, so a change made by id has to take the scope from the record.
    const std::string scope = plain ? plain->name : safe ? safe->name : std::string();
    return self->ChangeStat(plain, safe, scope, value, false);
}

bool UserData::SetStatValue(const std::string& statName, const StatValue& value) {
    UserData* self = Ins();
    if (!self) return false;
    StatData* plain = self->FindPlain(statName);
    return self->ChangeStat(plain, plain ? nullptr : self->FindSafe(statName), statName, value, false);
}

bool UserData::AddStatValue(int32_t statId, const StatValue& value) {
    UserData* self = Ins();
    if (!self) return false;
    StatData* plain = self->FindPlain(statId);
    SafeStatData* safe = plain ? nullptr : self->FindSafe(statId);
    const std::string scope = plain ? plain->name : safe ? safe->name : std::string();
    return self->ChangeStat(plain, safe, scope, value, true);
}

bool UserData::AddStatValue(const std::string& statName, const StatValue& value) {
    UserData* self = Ins();
    if (!self) return false;
    StatData* plain = self->FindPlain(statName);
    return self->ChangeStat(plain, plain ? nullptr : self->FindSafe(statName), statName, value, true);
}

AttributeValue UserData::Attr(int32_t attributeId) {
    UserData* self = Ins();
    const AttributeData* record = self ? self->FindAttr(attributeId) : nullptr;
    return record ? record->value : AttributeValue();
}

AttributeValue UserData::AttrValue(const std::string& attributeName) {
    UserData* self = Ins();
    const AttributeData* record = self ? self->FindAttr(attributeName) : nullptr;
    return record ? record->value : AttributeValue();
}

// One body for the text, sprite and template setters; the type of the value picks the SetValue
// overload. If that throws, the lines below don't run, so the block is neither marked dirty nor
// notified.
template <class X>
void UserData::ChangeAttr(AttributeData* record, const std::string& scope, const X& value) {
    if (!record) return;
    record->value.SetValue(value);
    dirty = true;
    Notify({scope});
}

void UserData::SetAttrValue(int32_t attributeId, const std::string& text) {
    if (UserData* self = Ins()) {
        AttributeData* record = self->FindAttr(attributeId);
        self->ChangeAttr(record, record ? record->name : std::string(), text);
    }
}

void UserData::SetAttrValue(int32_t attributeId, const SpriteRef& sprite) {
    if (UserData* self = Ins()) {
        AttributeData* record = self->FindAttr(attributeId);
        self->ChangeAttr(record, record ? record->name : std::string(), sprite);
    }
}

void UserData::SetAttrValue(int32_t attributeId, const TemplateRef& objectTemplate) {
    if (UserData* self = Ins()) {
        AttributeData* record = self->FindAttr(attributeId);
        self->ChangeAttr(record, record ? record->name : std::string(), objectTemplate);
    }
}

void UserData::SetAttrValue(const std::string& attributeName, const std::string& text) {
    if (UserData* self = Ins()) self->ChangeAttr(self->FindAttr(attributeName), attributeName, text);
}

void UserData::SetAttrValue(const std::string& attributeName, const SpriteRef& sprite) {
    if (UserData* self = Ins()) self->ChangeAttr(self->FindAttr(attributeName), attributeName, sprite);
}

void UserData::SetAttrValue(const std::string& attributeName, const TemplateRef& objectTemplate) {
    if (UserData* self = Ins()) self->ChangeAttr(self->FindAttr(attributeName), attributeName, objectTemplate);
}

// The given day serves only as the start of the count. With a value three days back, OfflineDay
// becomes 3 and FirstLoginDay true, and DateOff then returns today, not the value passed in.
void UserData::SetDateOff(platform::DateTime value) {
    dayOff = value;
    UpdateNewDayLogin();
}

// The difference must be taken before dayOff is overwritten. Last seen on the 10th and run on the
// 12th, it gives 2 offline days and a first login; run again on the 12th, it gives 0 and clears
// the flag. If the clock went back a day, the result is -1 with no first login, and dayOff moves
// back as well.
void UserData::UpdateNewDayLogin() {
    const platform::DateTime today = Today();
    const int64_t days = (today - dayOff).Days();
    // Only a date edited far outside the calendar's middle could exceed this.
    offlineDay = static_cast<int32_t>(std::clamp<int64_t>(days, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
    firstLoginDay = offlineDay > 0;
    dayOff = today;
    dirty = true;
}

// Looks for records by id, and for safe and plain ones in separate maps. A stat that turns safe
// therefore gains a new safe record at the schema's initial value, while its plain record keeps
// the old one. Existing records aren't altered, so a changed initial value in the schema reaches
// only blocks that lack the stat.
void UserData::UpdateNewProperties() {
    const UserDataDefinition* schema = Schema();
    if (!schema) return;
    for (const StatDefinition& definition : schema->stats) {
        if (definition.safe) {
            if (safeStats.count(definition.id)) continue;
            StatValue initial = definition.initValue;
            if (initial.type() != StatValueType::Int) {
                // Only integers can be held safe; the stat is still made, so that it can be used.
                platform::Log::Error("UserData: the safe stat \"" + definition.name + "\" (id " +
                                     std::to_string(definition.id) + ") has the Float initial value " +
                                     initial.ToString() + "; it starts at " + std::to_string(initial.AsInt()));
                // Wrapped again as an Int, so the safe record is built from the type it can hold.
                initial = StatValue(initial.AsInt());
            }
            safeStats.emplace(definition.id, SafeStatData(initial));
            dirty = true;
        } else if (!stats.count(definition.id)) {
            stats.emplace(definition.id, StatData(definition.initValue));
            dirty = true;
        }
    }
    for (const AttributeDefinition& definition : schema->attributes) {
        if (attrs.count(definition.id)) continue;
        attrs.emplace(definition.id, AttributeData(definition.type));
        dirty = true;
    }
}

// Must run after UpdateNewProperties, or the records that adds would have no name. The pointers
// stay good when records are added later, since std::map doesn't move its elements, but erasing or
// replacing a record would leave them dangling.
void UserData::RebuildNameMaps(const UserDataDefinition* schema) {
    // Cleared before the schema check, so that without a schema no name leads to a record from an
    // earlier build. Lookups by id still work then.
    nameStatMap.clear();
    nameSafeStatMap.clear();
    nameAttrMap.clear();
    shadowedPlain.clear();
    if (!schema) {
        platform::Log::Error("UserData: no user-data schema; the saved stats and attributes are kept, unnamed");
        return;
    }
    // A record whose definition has left the schema has no name to be reached by; it stays in
    // the file, so that putting the definition back restores it.
    auto orphan = [](const char* kind, int32_t id) {
        platform::Log::Warning(std::string("UserData: the saved ") + kind + " of id " + std::to_string(id) +
                               " has no definition in the schema; it is kept but cannot be reached by name");
    };
    for (auto& [id, record] : stats) {
        const StatDefinition* definition = schema->FindStat(id);
        if (!definition) {
            orphan("stat", id);
            continue;
        }
        if (definition->safe) {
            // The safe record that UpdateNewProperties made is the live one; this one stays in
            // the file untouched, so that making the stat plain again restores it.
            shadowedPlain.insert(id);
            continue;
        }
        record.name = definition->name;
        // Records are walked in rising id order, so if two definitions share a name, the higher id
        // is the one reached by it.
        nameStatMap[definition->name] = &record;
    }
    for (auto& [id, record] : safeStats) {
        const StatDefinition* definition = schema->FindStat(id);
        if (!definition) {
            orphan("safe stat", id);
            continue;
        }
        // The stat has been made plain again. Its safe record stays in the file without a warning,
        // and lookups by id find the plain record first.
        if (!definition->safe) continue;
        record.name = definition->name;
        nameSafeStatMap[definition->name] = &record;
    }
    for (auto& [id, record] : attrs) {
        const AttributeDefinition* definition = schema->FindAttribute(id);
        if (!definition) {
            orphan("attribute", id);
            continue;
        }
        record.name = definition->name;
        nameAttrMap[definition->name] = &record;
    }
}

void UserData::OnInit() {
    // The base runs first, so the values set below are the ones that stand.
    BaseUserData::OnInit();
    // A new player counts as last seen yesterday, so the first run is a first login of the day.
    dayOff = Today().AddDays(-1);
    // Adds the records only; their names and the name maps come from OnLoad.
    UpdateNewProperties();
}

void UserData::OnLoad() {
    // Compares with the saved day, so it must come before anything that stamps dayOff with today.
    UpdateNewDayLogin();
    UpdateNewProperties();
    // Last, because it also decides which plain records are shadowed, and the safe records that
    // stand in for them must exist by then.
    RebuildNameMaps(Schema());
}

// The stamp is not worth a write of its own; it goes out with the next save that happens anyway.
void UserData::OnPause() { dayOff = Today(); }
void UserData::OnQuit() { dayOff = Today(); }

std::vector<std::string> UserData::MissingAssets() const { return UnavailableAssets<GameDefinitionAsset>(); }

}  // namespace gatehold
