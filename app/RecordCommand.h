#pragma once
// `gatehold record check FILE`: judges a recorded match as the game does before it plays one
// (the opponent board of the shipped scene gives the slots), and the file reading that
// `gatehold play pvp --opponent` shares with it.
#include <optional>
#include <ostream>
#include <string>

#include "matches/records/MatchRecordCheck.h"

namespace gatehold::app {

struct RecordOptions {
    std::string file;
    std::string configFolder;
};

// The file read and judged; a file that cannot be read, or is too long to be a record, is one
// problem. `record` holds the mended record when the file reads as one.
MatchRecordCheck CheckRecordFile(const std::string& file, const MatchRecordRules& rules, GameMatchData& record);

// The rules of the shipped main scene's PVP opponent board (with `coop`, the Coop partner board),
// the board a record is played on, read from the scene's data without running any of it; none
// when the scene has no such board.
std::optional<MatchRecordRules> OpponentBoardRules(bool coop = false);

int RecordCheck(const RecordOptions& options, std::ostream& out, std::ostream& err);

}  // namespace gatehold::app
