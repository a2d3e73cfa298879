/*
 * Turns a recorded match, given as text or as read data, into a verdict: problems that refuse it
 * and mends made to it in place. CheckText bounds the size, parses and reads the JSON, then hands
 * over to Check, which mends the plain members first and judges the deck and the actions after.
 * The limits come from a MatchRecordRules built from the loaded content and a board's slots, so
 * the content has to be there before the rules are built. Entries that did not read are passed on
 * by index, so the list checks do not judge them a second time.
 */
#include "matches/records/MatchRecordCheck.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <set>

#include "battle/GameConfig.h"
#include "battle/HeroDetail.h"
#include "battle/board/ActorSlot.h"
#include "battle/board/CharacterController.h"
#include "platform/engine/GameObject.h"
#include "framework/items/ItemAsset.h"
#include "platform/Utf8.h"
#include "platform/cloud/CloudJsonReader.h"

namespace gatehold {

namespace {

using ActionType = GameMatchData::ActionType;

// Characters a shown name never carries: controls, and the marks that turn the text's direction
// (a name that reads backwards over the next label).
bool Hidden(char32_t c) {
    // The range from 0x200B takes in the zero-width space and joiners along with the two direction
    // marks, and 0xFEFF is the byte order mark. An emoji built with the joiner 0x200D therefore
    // falls apart into its single emojis.
    return c < 0x20 || (c >= 0x7F && c <= 0x9F) || (c >= 0x200B && c <= 0x200F) || (c >= 0x202A && c <= 0x202E) ||
           (c >= 0x2066 && c <= 0x2069) || c == 0xFEFF;
}

// A type not listed here has its Hero member left unjudged, whatever number it holds.
bool UsesHero(ActionType type) {
    return type == ActionType::BUY_HERO || type == ActionType::SWAP_HERO || type == ActionType::MERGE_HERO ||
           type == ActionType::LEVEL_UP_HERO || type == ActionType::CHANGE_SLOT;
}

// These types pack two slot numbers into the one Slot member; BUY_HERO holds a single plain number
// there.
bool UsesTwoSlots(ActionType type) {
    return type == ActionType::SWAP_HERO || type == ActionType::MERGE_HERO || type == ActionType::CHANGE_SLOT;
}

// Lines past the listed ones are only counted: a record of a million bad entries is one screen,
// not a million lines.
class Problems {
public:
    // Keeps a reference to `out` and the bare pointer `what`, so both must outlive this object.
    explicit Problems(std::vector<std::string>& out, const char* what = "problems") : out_(out), what_(what) {}
    void Add(std::string problem) {
        // With the limit of 20, 25 problems leave 20 lines here and 5 in unlisted_, which Finish
        // turns into a 21st line.
        if (out_.size() < MatchRecordRules::kMaxListedProblems)
            out_.push_back(std::move(problem));
        else
            ++unlisted_;
    }
    // Call it once, after the last Add: without it the surplus goes unmentioned, and a second call
    // would repeat the line.
    void Finish() {
        if (unlisted_ > 0) out_.push_back("record: " + std::to_string(unlisted_) + " more " + what_ + " not listed");
    }

private:
    std::vector<std::string>& out_;
    const char* what_;
    size_t unlisted_ = 0;
};

// Each entry yields at most one problem: an unknown id hides the repeat check, and a repeat hides
// the class check.
void CheckDeck(const GameMatchData& record, const MatchRecordRules& rules, const std::set<int32_t>& unread, Problems& problems) {
    // A negative deckSize is raised to 0 before the cast, as it would otherwise become a huge
    // unsigned number and let any deck through.
    if (record.Deck.size() > static_cast<size_t>(std::max(0, rules.deckSize)))
        problems.Add("Deck: " + std::to_string(record.Deck.size()) + " heroes, more than the deck size " +
                     std::to_string(rules.deckSize));
    // Hero id to the index where it was first met.
    std::map<int32_t, size_t> seen;
    for (size_t i = 0; i < record.Deck.size(); ++i) {
        // Check has already raised a problem for this entry, and judging what is left in it would
        // add a misleading one.
        if (unread.count(static_cast<int32_t>(i))) continue;
        const GameMatchData::IngameHeroData& hero = record.Deck[i];
        const std::string where = "Deck[" + std::to_string(i) + "]";
        auto known = rules.heroMaxClass.find(hero.Id);
        if (known == rules.heroMaxClass.end()) {
            problems.Add(where + ".Id: " + std::to_string(hero.Id) + " is not a hero");
            continue;
        }
        // emplace leaves an existing entry alone, so ids 5, 7, 5 report Deck[2] as already in the
        // deck at Deck[0].
        if (auto [first, added] = seen.emplace(hero.Id, i); !added) {
            problems.Add(where + ".Id: hero " + std::to_string(hero.Id) + " is already in the deck at Deck[" +
                         std::to_string(first->second) + "]");
            continue;
        }
        // Both ends are allowed: with a highest class of 1000, classes 1 and 1000 pass while 0 and
        // 1001 do not.
        if (hero.Class < 1 || hero.Class > known->second)
            problems.Add(where + ".Class: " + std::to_string(hero.Class) + " is outside the classes 1 to " +
                         std::to_string(known->second) + " of hero " + std::to_string(hero.Id));
    }
}

// `which` is null for an action with one slot, and the message then gives the bare number.
void CheckSlot(const std::string& where, const char* which, int32_t slot, const std::set<int32_t>& slots, Problems& problems) {
    if (!slots.count(slot))
        problems.Add(where + ".Slot: " + (which ? std::string(which) + " slot " : std::string()) + std::to_string(slot) +
                     " is not a slot of the board");
}

// Time, type, hero and slot are judged one after the other, so a single action can add several
// problems.
void CheckActions(const GameMatchData& record, const MatchRecordRules& rules, const std::set<int32_t>& unread, Problems& problems) {
    if (record.Actions.size() > rules.maxActions) {
        // Nothing in such a record is worth reading further.
        problems.Add("Actions: " + std::to_string(record.Actions.size()) + " actions, more than " +
                     std::to_string(rules.maxActions));
        return;
    }
    const std::set<int32_t> slots(rules.slotIds.begin(), rules.slotIds.end());
    // Holds the heroes CheckDeck refused as well, so an action that uses one of them does not
    // repeat the deck's problem.
    std::set<int32_t> deck;
    for (const auto& hero : record.Deck) deck.insert(hero.Id);
    // The last readable time, which the next must not precede.
    float last = 0;
    // SIZE_MAX means no readable time yet, which leaves the first one with nothing to be compared
    // to.
    size_t lastIndex = SIZE_MAX;
    for (size_t i = 0; i < record.Actions.size(); ++i) {
        if (unread.count(static_cast<int32_t>(i))) continue;
        const GameMatchData::IngameAction& action = record.Actions[i];
        const std::string where = "Actions[" + std::to_string(i) + "]";
        // Must come first: NaN compares false with everything and would slip past both the test
        // for below 0 and the order test.
        if (!std::isfinite(action.Time)) {
            problems.Add(where + ".Time: not a finite number");
        } else if (action.Time < 0) {
            problems.Add(where + ".Time: " + GameMatchData::TimeText(action.Time) + " is below 0");
        } else {
            if (lastIndex != SIZE_MAX && action.Time < last)
                problems.Add(where + ".Time: " + GameMatchData::TimeText(action.Time) + " is before " + GameMatchData::TimeText(last) + ", the time of Actions[" +
                             std::to_string(lastIndex) + "]");
            // Moves on even after a step backwards, so the times 5, 3, 4 give one problem, at the
            // 3. Equal times pass.
            last = action.Time;
            lastIndex = i;
        }
        // What Hero and Slot mean depends on the type, so an unknown type ends the action here.
        if (!GameMatchData::KnownType(action.Type)) {
            problems.Add(where + ".Type: " + std::to_string(static_cast<int32_t>(action.Type)) + " is not an action type");
            continue;
        }
        if (UsesHero(action.Type) && !deck.count(action.Hero))
            problems.Add(where + ".Hero: hero " + std::to_string(action.Hero) + " is not in the deck");
        if (action.Type == ActionType::BUY_HERO) {
            CheckSlot(where, nullptr, action.Slot, slots, problems);
        } else if (UsesTwoSlots(action.Type)) {
            // The range is tested on the packed number, before FirstSlot and SecondSlot take it
            // apart.
            if (action.Slot < 0 || action.Slot > 0xFFFF) {
                problems.Add(where + ".Slot: " + std::to_string(action.Slot) + " does not hold two slot numbers");
                continue;
            }
            const int32_t first = action.FirstSlot();
            const int32_t second = action.SecondSlot();
            CheckSlot(where, "first", first, slots, problems);
            CheckSlot(where, "second", second, slots, problems);
            // Two equal slots are refused even when the slot is on the board, since these actions
            // work between two places.
            if (first == second) problems.Add(where + ".Slot: both slots are " + std::to_string(first));
        }
    }
}

}  // namespace

// Either source may be absent. Without GameConfig the deck size stays at its default of 10;
// without ItemAsset heroMaxClass stays empty, and CheckDeck then refuses every hero as unknown.
MatchRecordRules MatchRecordRules::FromContent(std::vector<int32_t> slotIds) {
    MatchRecordRules rules;
    rules.slotIds = std::move(slotIds);
    const GameConfig* config = GameConfig::Ins();
    if (config) rules.deckSize = config->deskSize;
    if (const ItemAsset* items = ItemAsset::Ins()) {
        // Upgrades go on past a rarity's last row, so the rows set no bound of their own.
        for (const ItemDetail* detail : items->FindByDefinition(std::string("Hero")))
            rules.heroMaxClass[HeroDetail(*detail).Id] = kMaxCardClass;
    }
    return rules;
}

// Repeated slot ids do no harm, as CheckActions puts them into a set.
MatchRecordRules MatchRecordRules::ForBoard(const CharacterController& board) {
    // From the board's object, as the board finds them: a board not yet woken has no list.
    std::vector<int32_t> ids;
    for (const ActorSlot* slot : board.gameObject().GetComponentsInChildren<ActorSlot>(true))
        if (slot) ids.push_back(slot->id);
    return FromContent(std::move(ids));
}

// The mends stay in `record` even when it is refused in the end.
MatchRecordCheck MatchRecordCheck::Check(GameMatchData& record, const MatchRecordRules& rules,
                                         const std::vector<GameMatchData::ReadNote>& notes) {
    MatchRecordCheck check;
    Problems problems(check.problems);
    // Mends have their own list and limit, so a flood of them cannot push a problem out of sight.
    Problems fixes(check.fixes, "mends");
    // What did not read: in the deck or the actions the record cannot be played; elsewhere the
    // member keeps its default.
    std::set<int32_t> unreadDeck, unreadActions;
    for (const auto& note : notes) {
        const std::string line = note.member + ": " + note.message;
        // A note on index 2 of Deck becomes a problem here, and CheckDeck then skips Deck[2].
        if (note.list == "Deck" || note.list == "Actions") {
            problems.Add(line);
            (note.list == "Deck" ? unreadDeck : unreadActions).insert(note.index);
        } else {
            fixes.Add(line + ", read as its default");
        }
    }
    // A name already clean compares equal and leaves no mend. A name made of nothing but tags
    // becomes empty.
    const std::string name = CleanName(record.PlayerName, rules.maxNameLength);
    if (name != record.PlayerName) {
        fixes.Add("PlayerName: shown as \"" + name + "\"");
        record.PlayerName = name;
    }
    if (record.Trophy < 0) {
        fixes.Add("Trophy: " + std::to_string(record.Trophy) + " read as 0");
        record.Trophy = 0;
    }
    if (!std::isfinite(record.DeckPower)) {
        fixes.Add("DeckPower: not a finite number, read as 0");
        record.DeckPower = 0;
    }
    fixes.Finish();
    CheckDeck(record, rules, unreadDeck, problems);
    CheckActions(record, rules, unreadActions, problems);
    problems.Finish();
    return check;
}

// The early returns leave `record` as it was; once the text reads, `record` is overwritten even if
// Check then refuses it.
MatchRecordCheck MatchRecordCheck::CheckText(std::string_view text, const MatchRecordRules& rules, GameMatchData& record) {
    // Measured before parsing, so oversized text costs no parsing. Exactly 1048576 bytes still
    // pass.
    if (text.size() > MatchRecordRules::kMaxTextBytes) {
        MatchRecordCheck check;
        check.problems.push_back("record: " + std::to_string(text.size()) + " bytes, more than " +
                                 std::to_string(MatchRecordRules::kMaxTextBytes));
        return check;
    }
    // A problem the reader can place (a number too large, nesting too deep) names its member as
    // the check's own problems do.
    platform::CloudJsonReader::Problem problem;
    const std::optional<platform::CloudValue> json = platform::CloudJsonReader::Parse(text, problem);
    if (!json) {
        MatchRecordCheck check;
        check.problems.push_back(problem.member.empty() ? "record: " + problem.Text() : problem.Text());
        return check;
    }
    std::vector<GameMatchData::ReadNote> notes;
    std::string error;
    std::optional<GameMatchData> read = GameMatchData::FromJson(nlohmann::json(*json), &notes, &error);
    if (!read) {
        MatchRecordCheck check;
        check.problems.push_back("record: " + error);
        return check;
    }
    // Moved before the check, so that Check mends the caller's record and not a local one.
    record = std::move(*read);
    return Check(record, rules, notes);
}

// Works on decoded characters, so `maxLength` counts characters and not bytes. "<b> Ann </b>"
// loses its tags, then its outer spaces, and comes out as "Ann".
std::string MatchRecordCheck::CleanName(std::string_view name, size_t maxLength) {
    // Markup first: a tag is everything from '<' to the next '>'; a bracket left unpaired goes too.
    std::string plain;
    for (size_t at = 0; at < name.size(); ++at) {
        if (name[at] == '<') {
            const size_t close = name.find('>', at);
            // The loop's own step then passes the '>'. "a<b>c" gives "ac", while the unclosed
            // "a<b" loses just the bracket and gives "ab".
            if (close != std::string_view::npos) at = close;
            continue;
        }
        if (name[at] != '>') plain += name[at];
    }
    std::vector<char32_t> kept;
    // The loop has no step of its own: DecodeUtf8 moves `at` past what it read.
    for (size_t at = 0; at < plain.size();) {
        const char32_t c = platform::utf8::DecodeUtf8(plain, at);
        if (c != platform::utf8::kReplacement && !Hidden(c)) kept.push_back(c);
    }
    // The plain, the no-break and the ideographic space. They are trimmed at the ends and kept
    // inside the name.
    auto space = [](char32_t c) { return c == ' ' || c == 0xA0 || c == 0x3000; };
    size_t begin = 0, end = kept.size();
    while (begin < end && space(kept[begin])) ++begin;
    while (end > begin && space(kept[end - 1])) --end;
    // The cut can leave a space at the new end, hence the second trim: "Annabel Lee" cut to 8 is
    // "Annabel " and ends as "Annabel".
    end = std::min(end, begin + maxLength);
    while (end > begin && space(kept[end - 1])) --end;
    std::string out;
    for (size_t i = begin; i < end; ++i) platform::utf8::AppendUtf8(out, kept[i]);
    return out;
}

// Shares Hidden with CleanName, so the two answers cannot drift apart.
bool MatchRecordCheck::HiddenCharacter(char32_t c) { return Hidden(c); }

std::string MatchRecordCheck::LogText(std::string_view text, size_t maxLength) {
    std::string out;
    for (char c : text.substr(0, maxLength)) out += c >= 0x20 && c < 0x7F ? c : '?';
    return out;
}

}  // namespace gatehold
