#pragma once
// `gatehold quests`: boots as `run` does (so due groups refresh at the given time), then lists
// the quest groups, or claims a quest or a key reward as the quest screens' buttons would.
#include <cstdint>
#include <ostream>
#include <string>

#include "app/Session.h"

namespace CLI {
class App;
}

namespace gatehold::app {

struct QuestsOptions {
    // The folders, seed, clock and cloud; no remote configuration or ad answers.
    SessionOptions session;
    // `claim`: the quest's id; `claim-key`: the group's id and the key threshold.
    int32_t questId = 0;
    int32_t groupId = 0;
    int32_t keys = 0;
};

struct QuestsCommands {
    CLI::App* list = nullptr;
    CLI::App* claim = nullptr;
    CLI::App* claimKey = nullptr;
};

QuestsCommands AddQuestsCommand(CLI::App& cli, QuestsOptions& options);
int QuestsList(const QuestsOptions& options, std::ostream& out, std::ostream& err);
int QuestsClaim(const QuestsOptions& options, std::ostream& out, std::ostream& err);
int QuestsClaimKey(const QuestsOptions& options, std::ostream& out, std::ostream& err);

}  // namespace gatehold::app
