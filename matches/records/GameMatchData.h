#pragma once
// A recorded match: a player's deck, line-up and every timed board action, stored so that
// other players can meet it. The local board writes its own as the player acts.
//
// The JSON form is the one the opponent search answers with and `--record-out` writes. Reading
// it is lenient member by member (a member that is missing or of the wrong kind keeps its
// default), and every member that did not read is noted: whether the record may still be played
// is the record check's decision (MatchRecordCheck), not the reader's.
#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "battle/board/LineUpFormation.h"

namespace gatehold {

class HeroData;

class GameMatchData {
public:
    enum class ActionType : int32_t {
        BUY_HERO = 0,
        SWAP_HERO = 1,
        SELL_HERO = 2,
        UNLOCK_SLOT = 3,
        MERGE_HERO = 4,
        LEVEL_UP_HERO = 5,
        UPDATE_FORMATION = 6,
        CHANGE_SLOT = 7,
    };
    struct IngameAction {
        // Seconds of the record clock.
        float Time = 0;
        ActionType Type = ActionType::BUY_HERO;
        int32_t Hero = 0;
        // First slot id, with the second in the next byte when there is one; -1 for none.
        int32_t Slot = 0;

        IngameAction() = default;
        IngameAction(float time, ActionType type, int32_t heroDetailId, int32_t slot)
            : Time(time), Type(type), Hero(heroDetailId), Slot(slot) {}

        int32_t FirstSlot() const { return Slot & 255; }
        int32_t SecondSlot() const { return Slot >> 8; }
        // "time - TYPE - hero - slot".
        std::string ToString() const;
    };
    struct IngameHeroData {
        int32_t Id = 0;
        int32_t Class = 0;

        IngameHeroData() = default;
        IngameHeroData(int32_t id, int32_t heroClass) : Id(id), Class(heroClass) {}
    };

    // A member of a read record that was missing where it is needed or did not read; the member
    // keeps its default. `list` and `index` name the entry of Deck, LineUp or Actions it is in
    // (empty and -1 for a top-level member).
    struct ReadNote {
        std::string member;
        std::string message;
        std::string list;
        int32_t index = -1;
    };

    // The document id; not stored.
    std::string id;
    std::string PlayerName;
    int32_t Trophy = 0;
    float DeckPower = 0;
    int32_t MapSkin = 0;
    int32_t Version = 1;
    std::vector<IngameHeroData> Deck;
    std::vector<IngameHeroData> LineUp;
    std::vector<IngameAction> Actions;

    GameMatchData() = default;
    explicit GameMatchData(int32_t version) : Version(version) {}

    // Deck and line-up become the (definition id, class) of each entry.
    void SetMatchData(const std::vector<HeroData>& heroOnDeck, const LineUpFormation& lineUpFormation);
    // `slot2` −1: the slot alone; else slot1 | slot2 << 8.
    void AddAction(float time, ActionType type, int32_t heroDetailId, int32_t slot1, int32_t slot2 = -1);
    static int32_t PackSlots(int32_t slot1, int32_t slot2) { return slot2 == -1 ? slot1 : (slot1 | (slot2 << 8)); }

    // The shortest text that reads back as the same number of seconds.
    static std::string TimeText(float seconds);
    // "BUY_HERO" …; the number itself for a value outside the vocabulary.
    static std::string TypeName(ActionType type);
    static bool KnownType(ActionType type);

    // The JSON form, members in the order of the stored form, `id` first.
    nlohmann::ordered_json ToJson() const;
    // Reads a record by name from a JSON object; none (with `error` set) when `json` is not an
    // object. Top-level members that are missing keep their defaults quietly; members that are
    // there but do not read, and members missing inside a deck entry or an action, are noted.
    static std::optional<GameMatchData> FromJson(const nlohmann::json& json, std::vector<ReadNote>* notes = nullptr,
                                                 std::string* error = nullptr);
    // The same from JSON text, read as other players' text is (platform::CloudJsonReader); text
    // that does not read is none, with the reason.
    static std::optional<GameMatchData> FromJsonText(std::string_view text, std::vector<ReadNote>* notes = nullptr,
                                                     std::string* error = nullptr);
};

}  // namespace gatehold
