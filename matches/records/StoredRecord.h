#pragma once
// A recorded match as a cloud document: its JSON form without the id (the id is the document's
// name), action types as their integer values. A document read back, or a search answer, is
// another player's input: it is read member by member and must pass the record check for the
// board it is played on before anyone plays it.
#include <optional>
#include <string>

#include "matches/records/GameMatchData.h"
#include "matches/records/MatchRecordCheck.h"
#include "platform/cloud/CloudValue.h"

namespace gatehold {

struct StoredRecord {
    static platform::CloudValue Document(const GameMatchData& record);
    // The checked (and mended) record; none with `why` (the first problem) when it cannot be
    // played.
    static std::optional<GameMatchData> Read(const platform::CloudValue& document, const MatchRecordRules& rules,
                                             std::string& why);
    // The same, checked for the PVP opponent board of the loaded scene; none without one.
    static std::optional<GameMatchData> Read(const platform::CloudValue& document, std::string& why);
    // The rules of the loaded scene's PVP opponent board; none when no scene holds one.
    static std::optional<MatchRecordRules> OpponentBoardRules();
};

}  // namespace gatehold
