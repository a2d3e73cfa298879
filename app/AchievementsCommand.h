#pragma once
// `gatehold achievements`: boots as `run` does, then lists the achievement groups (the trophy
// road among them) with each achievement's threshold and both claims, or claims an achievement's
// normal or VIP reward as the road's cells would.
#include <cstdint>
#include <ostream>

#include "app/Session.h"

namespace CLI {
class App;
}

namespace gatehold::app {

struct AchievementsOptions {
    // The folders, seed, clock and cloud; no remote configuration or ad answers.
    SessionOptions session;
    // `claim`: the achievement's id and which reward.
    int32_t achievementId = 0;
    bool vip = false;
};

struct AchievementsCommands {
    CLI::App* list = nullptr;
    CLI::App* claim = nullptr;
};

AchievementsCommands AddAchievementsCommand(CLI::App& cli, AchievementsOptions& options);
int AchievementsList(const AchievementsOptions& options, std::ostream& out, std::ostream& err);
int AchievementsClaim(const AchievementsOptions& options, std::ostream& out, std::ostream& err);

}  // namespace gatehold::app
