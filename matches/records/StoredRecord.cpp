/*
 * Converts a recorded match to a cloud document and back. The way back reads the document and runs
 * MatchRecordCheck, so a caller gets either a mended, accepted record or a reason in `why`. The
 * rules are given by the caller or built from the loaded scene's opponent board.
 */
#include "matches/records/StoredRecord.h"

#include "battle/board/CharacterController.h"
#include "battle/match/GameManager.h"
#include "matches/modes/PVPMode.h"
#include "platform/engine/Engine.h"

namespace gatehold {

platform::CloudValue StoredRecord::Document(const GameMatchData& record) {
    platform::CloudValue document = record.ToJson();
    document.erase("id");
    return document;
}

std::optional<GameMatchData> StoredRecord::Read(const platform::CloudValue& document, const MatchRecordRules& rules,
                                                std::string& why) {
    std::vector<GameMatchData::ReadNote> notes;
    std::string error;
    std::optional<GameMatchData> record = GameMatchData::FromJson(nlohmann::json(document), &notes, &error);
    if (!record) {
        // Falls back to a fixed text, so a refusal here never leaves `why` empty.
        why = error.empty() ? "not a recorded match" : error;
        return std::nullopt;
    }
    // Mends *record in place, so the record returned below is the mended one; the list of mends is
    // dropped.
    const MatchRecordCheck check = MatchRecordCheck::Check(*record, rules, notes);
    if (!check.Accepted()) {
        why = check.Reason();
        return std::nullopt;
    }
    return record;
}

std::optional<GameMatchData> StoredRecord::Read(const platform::CloudValue& document, std::string& why) {
    const std::optional<MatchRecordRules> rules = OpponentBoardRules();
    if (!rules) {
        why = "no PVP opponent board to check the record against";
        return std::nullopt;
    }
    return Read(document, *rules, why);
}

// Built anew on each call. Any missing link from the manager to the board ends in a null board and
// no rules.
std::optional<MatchRecordRules> StoredRecord::OpponentBoardRules() {
    const GameManager* manager = platform::Engine::FindObjectOfType<GameManager>();
    const PVPMode* mode = manager ? manager->pvpMode.Get() : nullptr;
    const CharacterController* board = mode ? mode->opponent.Get() : nullptr;
    if (!board) return std::nullopt;
    return MatchRecordRules::ForBoard(*board);
}

}  // namespace gatehold
