#include "progression/battlepass/BattlePass.h"

#include <algorithm>

#include "progression/battlepass/BattlePassAsset.h"

namespace gatehold {

class BattlePass::BattlePassListener : public IObserver {
public:
    explicit BattlePassListener(BattlePass* pass) : battlePass(pass) {}
    void OnNotify(IObservable*, const Scopes&) override {}
    BattlePass* battlePass;
};

BattlePass::BattlePass() = default;
BattlePass::~BattlePass() = default;

BattlePass::BattlePass(const BattlePass& other)
    : level(other.level),
      season(other.season),
      seasonId(other.seasonId),
      lastValue(other.lastValue),
      exp(other.exp),
      nextSeasonRefresh(other.nextSeasonRefresh),
      claimedRewards(other.claimedRewards),
      canClaimRewards(other.canClaimRewards) {}

BattlePass& BattlePass::operator=(const BattlePass& other) {
    if (this == &other) return *this;
    level = other.level;
    season = other.season;
    seasonId = other.seasonId;
    lastValue = other.lastValue;
    exp = other.exp;
    nextSeasonRefresh = other.nextSeasonRefresh;
    claimedRewards = other.claimedRewards;
    canClaimRewards = other.canClaimRewards;
    return *this;
}

const BattlePassSeasonConfig* BattlePass::SeasonConfig() const { return BattlePassAsset::Find(seasonId); }

int32_t BattlePass::Require() const {
    const BattlePassSeasonConfig* config = SeasonConfig();
    const BattlePassLevel* row = config ? config->Find(level) : nullptr;
    return row ? row->requireValue : 0;
}

std::string BattlePass::RequireDescription() const {
    const BattlePassSeasonConfig* config = SeasonConfig();
    return config ? config->requireDescription : std::string();
}

bool BattlePass::CanClaim(int32_t rewardId) const {
    return std::find(canClaimRewards.begin(), canClaimRewards.end(), rewardId) != canClaimRewards.end();
}

bool BattlePass::Claimed(int32_t rewardId) const {
    return std::find(claimedRewards.begin(), claimedRewards.end(), rewardId) != claimedRewards.end();
}

void BattlePass::OnNotify(IObservable*, const Scopes&) {}

void BattlePass::SubcribeUserStat() {}

void BattlePass::AddCanClaimedReward(int32_t rewardId) {
    if (Claimed(rewardId) || CanClaim(rewardId)) return;
    canClaimRewards.push_back(rewardId);
}

bool BattlePass::ClaimReward(const BattlePassLevel&, bool) { return false; }

}  // namespace gatehold
