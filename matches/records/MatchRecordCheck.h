#pragma once
// The check a recorded match of another player passes before it is played, and before it is
// kept for others. A record is outside input: what can be made harmless is mended (the name loses
// its markup and is cut to length, trophies below 0 count as 0, a top-level member that did not
// read keeps its default), and what the bot would act on must be sound or the record is refused
// and the coach plays: a deck the game could hold, actions it could replay. Every problem names
// the member it is in, as `Actions[3].Time: ...`.
//
// The map skin, the version and the id are never judged here: nothing uses them as an index or
// a path (a map skin is looked up by id and falls back to the default skin).
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "matches/records/GameMatchData.h"

namespace gatehold {

class CharacterController;

struct MatchRecordRules {
    // The name dialog's longest name.
    static constexpr size_t kMaxNameLength = 12;
    // Far more than a player taps in the longest match; a record beyond it is not a match.
    static constexpr size_t kMaxActions = 1000;
    // A record of the largest size above is some tens of kilobytes of text.
    static constexpr size_t kMaxTextBytes = 1 << 20;
    // Problems listed one by one before the rest are counted in one line; mends the same.
    static constexpr size_t kMaxListedProblems = 20;

    int32_t deckSize = 10;
    size_t maxActions = kMaxActions;
    size_t maxNameLength = kMaxNameLength;
    // The slot numbers of the board the record is played on.
    std::vector<int32_t> slotIds;
    // A card's class has no top: past its rarity's last upgrade row the last row applies again.
    // A record may still not hold any number: this is far beyond what a player can pay for, and
    // keeps the stats the bot's heroes are built from well inside their numbers.
    static constexpr int32_t kMaxCardClass = 1000;

    // Every hero definition id with the highest card class a record may give it (classes run
    // from 1).
    std::map<int32_t, int32_t> heroMaxClass;

    // The loaded content's deck size and heroes, each up to kMaxCardClass, for a board of
    // `slotIds`.
    static MatchRecordRules FromContent(std::vector<int32_t> slotIds);
    // The same for the slots of `board`.
    static MatchRecordRules ForBoard(const CharacterController& board);
};

class MatchRecordCheck {
public:
    // Each reason the record cannot be played, naming its member.
    std::vector<std::string> problems;
    // Each mend made to the record, naming its member.
    std::vector<std::string> fixes;

    bool Accepted() const { return problems.empty(); }
    // The first problem, or "" for an accepted record: what a refusal is logged with.
    std::string Reason() const { return problems.empty() ? std::string() : problems.front(); }

    // Judges `record` (read with `notes`) and mends it in place.
    static MatchRecordCheck Check(GameMatchData& record, const MatchRecordRules& rules,
                                  const std::vector<GameMatchData::ReadNote>& notes = {});
    // Reads the record from JSON text and judges it; text that is too long, not a JSON object or
    // outside the reader's bounds (platform::CloudJsonReader) is one problem. `record` holds the
    // mended record when it reads.
    static MatchRecordCheck CheckText(std::string_view text, const MatchRecordRules& rules, GameMatchData& record);

    // The name as it may be shown: markup tags, control and direction characters and broken
    // UTF-8 removed, spaces at the ends trimmed, at most `maxLength` characters.
    static std::string CleanName(std::string_view name, size_t maxLength);
    // Whether CleanName removes the character: a control, or a mark that turns the text's
    // direction or hides in it.
    static bool HiddenCharacter(char32_t c);
    // Text fit for one log line: printable ASCII kept, everything else as '?', at most
    // `maxLength` bytes.
    static std::string LogText(std::string_view text, size_t maxLength = 64);
};

}  // namespace gatehold
