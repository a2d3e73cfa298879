/*
 * Builds, prints, writes and reads the record of a match. SetMatchData and AddAction fill it, and
 * ToJson writes it under the member names that FromJson looks up, so a renamed member must change
 * in both. FromJsonText parses text and hands the result to FromJson, which reads the top-level
 * members and, through ReadList, the entries of the three lists. Problems with single members or
 * entries become notes; unparsable text or a root that is not an object gives no record.
 */
#include "matches/records/GameMatchData.h"

#include <charconv>
#include <nlohmann/json.hpp>

#include "battle/HeroData.h"
#include "framework/boot/GlobalConfig.h"
#include "platform/JsonVisit.h"
#include "platform/Log.h"
#include "platform/cloud/CloudJsonReader.h"

namespace gatehold {

namespace {

// Indexed by the number of the ActionType, so the order must follow the enum. The length is also
// the limit KnownType tests against: a new action type needs its name here to count as known.
constexpr const char* kTypeNames[] = {"BUY_HERO",      "SWAP_HERO",      "SELL_HERO",        "UNLOCK_SLOT",
                                      "MERGE_HERO",    "LEVEL_UP_HERO",  "UPDATE_FORMATION", "CHANGE_SLOT"};

// Reads one member of `object` into `out`; a member that is there but does not read keeps `out`
// and is noted, and so is a missing one when `required`.
class LenientReader {
public:
    // Only a reference to `object` is kept, so the JSON must outlive the reader. `where` is the
    // prefix for member names in notes, as in "Deck[2].Id", while `list` and `index` are copied
    // into each note unchanged.
    LenientReader(const nlohmann::json& object, std::string where, std::vector<GameMatchData::ReadNote>* notes,
                  std::string list = {}, int32_t index = -1)
        : object_(object), where_(std::move(where)), notes_(notes), list_(std::move(list)), index_(index) {}

    template <class T>
    void operator()(const char* key, T& out, bool required = false) {
        const std::string member = where_.empty() ? key : where_ + "." + key;
        auto it = object_.find(key);
        // A JSON null counts as missing, so it is noted only for a required member.
        if (it == object_.end() || it->is_null()) {
            if (required) Note(member, "missing");
            return;
        }
        // Reads into a copy, so that a read that throws leaves `out` with its earlier value.
        T read = out;
        try {
            platform::ReadJsonValue(*it, read, member);
        } catch (const platform::JsonReadError& e) {
            // The reader's message starts with the member; the note keeps only what is wrong.
            std::string message = e.what();
            if (message.rfind(member + ": ", 0) == 0) message.erase(0, member.size() + 2);
            Note(member, message);
            return;
        }
        out = read;
    }

    void Note(const std::string& member, const std::string& message) {
        // Without a list to collect them, notes are dropped and reading goes on in the same way.
        if (notes_) notes_->push_back({member, message, list_, index_});
    }

private:
    const nlohmann::json& object_;
    std::string where_;
    std::vector<GameMatchData::ReadNote>* notes_;
    std::string list_;
    int32_t index_;
};

// Each entry of the list `key`; an entry that is not an object is noted and read as a default
// entry, so that the entries keep the positions the record gave them.
template <class Entry, class ReadEntry>
void ReadList(const nlohmann::json& object, const char* key, std::vector<Entry>& out,
              std::vector<GameMatchData::ReadNote>* notes, ReadEntry readEntry) {
    auto it = object.find(key);
    if (it == object.end() || it->is_null()) return;
    if (!it->is_array()) {
        // The note carries the list's name with index -1, since the list as a whole failed and not
        // one entry.
        if (notes) notes->push_back({key, "expected a list", key, -1});
        return;
    }
    out.reserve(it->size());
    for (size_t i = 0; i < it->size(); ++i) {
        const std::string where = std::string(key) + "[" + std::to_string(i) + "]";
        const auto index = static_cast<int32_t>(i);
        Entry entry;
        const nlohmann::json& item = (*it)[i];
        if (!item.is_object()) {
            if (notes) notes->push_back({where, "expected an object", key, index});
        } else {
            LenientReader reader(item, where, notes, key, index);
            readEntry(reader, entry);
        }
        // Runs for failed entries too, which keeps a note's index valid as an index into `out`.
        out.push_back(entry);
    }
}

void ReadHeroEntry(LenientReader& read, GameMatchData::IngameHeroData& hero) {
    read("Id", hero.Id, true);
    read("Class", hero.Class, true);
}

}  // namespace

void GameMatchData::SetMatchData(const std::vector<HeroData>& heroOnDeck, const LineUpFormation& lineUpFormation) {
    Deck.clear();
    LineUp.clear();
    for (const HeroData& hero : heroOnDeck) Deck.emplace_back(hero.DetailId(), hero.Class);
    // Null places in the formation are skipped, so LineUp is packed: a hero, a null and a hero
    // give two entries, and an entry's index is not its place in the formation.
    for (const HeroData* hero : lineUpFormation.heros)
        if (hero) LineUp.emplace_back(hero->DetailId(), hero->Class);
}

void GameMatchData::AddAction(float time, ActionType type, int32_t heroDetailId, int32_t slot1, int32_t slot2) {
    // Slots 3 and 5 are stored as 3 | 5 << 8 = 1283, from which FirstSlot takes 1283 & 255 = 3 and
    // SecondSlot 1283 >> 8 = 5. This holds for a first slot from 0 to 255; a larger one would run
    // into the second slot's bits.
    Actions.emplace_back(time, type, heroDetailId, PackSlots(slot1, slot2));
    // The action is already recorded here; this return skips only the log line, also when there is
    // no config.
    if (const GlobalConfig* config = GlobalConfig::Ins(); !config || !config->verboseLog) return;
    platform::Log::Verbose(Actions.back().ToString());
}

std::string GameMatchData::TimeText(float seconds) {
    char text[32];
    // to_chars writes no terminating zero, so the returned end sets the length of the string. The
    // shortest form of a float fits easily in 32 characters; 12.5 gives "12.5".
    const auto end = std::to_chars(text, text + sizeof text, seconds).ptr;
    return std::string(text, end);
}

std::string GameMatchData::TypeName(ActionType type) {
    const auto value = static_cast<int32_t>(type);
    // Guards the table lookup below: a type of 9 comes back as "9" instead of reading past the
    // last name.
    if (!KnownType(type)) return std::to_string(value);
    return kTypeNames[value];
}

bool GameMatchData::KnownType(ActionType type) {
    const auto value = static_cast<int32_t>(type);
    return value >= 0 && value < static_cast<int32_t>(std::size(kTypeNames));
}

std::string GameMatchData::IngameAction::ToString() const {
    return TimeText(Time) + " - " + TypeName(Type) + " - " + std::to_string(Hero) + " - " + std::to_string(Slot);
}

nlohmann::ordered_json GameMatchData::ToJson() const {
    auto heroes = [](const std::vector<IngameHeroData>& list) {
        // Made an array explicitly, because a default JSON value is null and an empty list would
        // then be written as null instead of [].
        auto out = nlohmann::ordered_json::array();
        for (const IngameHeroData& hero : list) out.push_back({{"Id", hero.Id}, {"Class", hero.Class}});
        return out;
    };
    auto actions = nlohmann::ordered_json::array();
    // The type is written as its number, not its name, so renumbering the enum would change the
    // meaning of records already stored.
    for (const IngameAction& action : Actions)
        actions.push_back({{"Time", action.Time},
                           {"Type", static_cast<int32_t>(action.Type)},
                           {"Hero", action.Hero},
                           {"Slot", action.Slot}});
    nlohmann::ordered_json out;
    out["id"] = id;
    out["PlayerName"] = PlayerName;
    out["Trophy"] = Trophy;
    out["DeckPower"] = DeckPower;
    out["MapSkin"] = MapSkin;
    out["Version"] = Version;
    out["Deck"] = heroes(Deck);
    out["LineUp"] = heroes(LineUp);
    out["Actions"] = std::move(actions);
    return out;
}

std::optional<GameMatchData> GameMatchData::FromJson(const nlohmann::json& json, std::vector<ReadNote>* notes,
                                                     std::string* error) {
    if (!json.is_object()) {
        if (error) *error = "a record is a JSON object";
        return std::nullopt;
    }
    GameMatchData record;
    // The empty prefix makes notes use the bare member name, and the defaults leave their list
    // empty and their index at -1.
    LenientReader read(json, "", notes);
    read("id", record.id);
    read("PlayerName", record.PlayerName);
    read("Trophy", record.Trophy);
    read("DeckPower", record.DeckPower);
    read("MapSkin", record.MapSkin);
    read("Version", record.Version);
    ReadList(json, "Deck", record.Deck, notes, ReadHeroEntry);
    ReadList(json, "LineUp", record.LineUp, notes, ReadHeroEntry);
    ReadList(json, "Actions", record.Actions, notes, [](LenientReader& entry, IngameAction& action) {
        entry("Time", action.Time, true);
        entry("Type", action.Type, true);
        entry("Hero", action.Hero, true);
        entry("Slot", action.Slot, true);
    });
    return record;
}

std::optional<GameMatchData> GameMatchData::FromJsonText(std::string_view text, std::vector<ReadNote>* notes,
                                                         std::string* error) {
    platform::CloudJsonReader::Problem problem;
    const std::optional<platform::CloudValue> json = platform::CloudJsonReader::Parse(text, problem);
    // A parse failure ends here, before FromJson runs, so it sets `error` and adds no notes.
    if (!json) {
        if (error) *error = problem.Text();
        return std::nullopt;
    }
    return FromJson(nlohmann::json(*json), notes, error);
}

}  // namespace gatehold
