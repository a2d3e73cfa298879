#pragma once
// The player's cloud document. Until sign-in brings one in there is no document, and every
// write to it is dropped: local progress never waits for the cloud. Part of the engine's
// process reset.
#include <cstdint>
#include <vector>

#include "platform/DateTime.h"

namespace gatehold {

class BattlePass;

class FireStore {
public:
    // The battle-pass fields a season change writes.
    struct SeasonWrite {
        int32_t season = 0;
        int32_t seasonId = -1;
        int32_t level = 1;
        platform::DateTime nextSeasonRefresh;
    };

    FireStore() = delete;

    static bool HasDocument();
    // Sign-in's business; tests set it to see what would be written.
    static void SetHasDocument(bool loaded);

    // Writes the new season to the document; nothing without one.
    static void UpdateNextSeasonBattlePass(const BattlePass& battlePass);
    // The season writes made while there was a document, oldest first.
    static const std::vector<SeasonWrite>& SeasonWrites();
};

}  // namespace gatehold
