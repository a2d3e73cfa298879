#pragma once
// A recorded match as a cloud document: every member of GameMatchData but its id, under the
// member's own name, action types as their integer values. A document read back is another
// player's input: it is read member by member and must pass the record check before it is
// played.
#include <optional>
#include <string>

#include "matches/records/GameMatchData.h"
#include "platform/cloud/CloudValue.h"

namespace gatehold {

struct StoredRecord {
    static platform::CloudValue Document(const GameMatchData& record);
    // The checked record; none with `why` (the first problem) when it cannot be played.
    static std::optional<GameMatchData> Read(const platform::CloudValue& document, std::string& why);
};

}  // namespace gatehold
