#include "matches/records/StoredRecord.h"

namespace gatehold {

platform::CloudValue StoredRecord::Document(const GameMatchData& record) {
    auto heroes = [](const std::vector<GameMatchData::IngameHeroData>& list) {
        platform::CloudValue out = platform::CloudValue::array();
        for (const auto& hero : list) out.push_back({{"Id", hero.Id}, {"Class", hero.Class}});
        return out;
    };
    platform::CloudValue actions = platform::CloudValue::array();
    for (const auto& action : record.Actions)
        actions.push_back({{"Time", static_cast<double>(action.Time)},
                           {"Type", static_cast<int32_t>(action.Type)},
                           {"Hero", action.Hero},
                           {"Slot", action.Slot}});
    platform::CloudValue out = platform::CloudValue::object();
    out["PlayerName"] = record.PlayerName;
    out["Trophy"] = record.Trophy;
    out["DeckPower"] = static_cast<double>(record.DeckPower);
    out["MapSkin"] = record.MapSkin;
    out["Version"] = record.Version;
    out["Deck"] = heroes(record.Deck);
    out["LineUp"] = heroes(record.LineUp);
    out["Actions"] = std::move(actions);
    return out;
}

std::optional<GameMatchData> StoredRecord::Read(const platform::CloudValue&, std::string& why) {
    why = "records are not read back yet";
    return std::nullopt;
}

}  // namespace gatehold
