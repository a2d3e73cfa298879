#include "progression/battlepass/BattlePass.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

#include "framework/data/LocalData.h"
#include "framework/data/UserData.h"
#include "framework/data/UserProperty.h"
#include "framework/data/UserSaveData.h"
#include "framework/rewards/RewardHandler.h"
#include "framework/util/StringExt.h"
#include "matches/FireStore.h"
#include "platform/Log.h"
#include "progression/battlepass/BattlePassAsset.h"

namespace gatehold {
namespace {

bool OwnsPaidTrack() { return UserData::GetStatValue(UserProperty::kPaidBattlePass).AsInt() >= 1; }

// The stats block while it lives, without loading one: a pass going down with the store must
// not bring a block back, nor reach one the store has already let go of.
BaseUserData* LiveUserData() {
    if (!LocalData::Exists()) return nullptr;
    LocalData* store = LocalData::Ins();
    return store ? store->Find(UserData::kTypeName) : nullptr;
}

}  // namespace

class BattlePass::BattlePassListener : public IObserver {
public:
    explicit BattlePassListener(BattlePass* pass) : battlePass(pass) {}
    // Owning the paid track, however late, unlocks the paid reward of every row passed so far.
    void OnNotify(IObservable*, const Scopes&) override {
        if (UserData::GetStatValue(UserProperty::kPaidBattlePass).AsInt() <= 0) return;
        const bool added = battlePass->UnlockPassedPaidRewards();
        UserSaveData* save = UserSaveData::Ins();
        if (!save) return;
        if (added) save->dirty = true;
        save->Notify({UserSaveData::kBattlePass});
        if (added) FireStore::UpdateBattlePassRewardClaimed(*battlePass);
    }
    BattlePass* battlePass;
};

BattlePass::BattlePass() = default;

BattlePass::~BattlePass() {
    if (subscribedStat_.empty() && !listener_) return;
    if (BaseUserData* stats = LiveUserData()) {
        stats->Unsubcribe(this);
        if (listener_) stats->Unsubcribe(listener_.get());
    }
}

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

// Not cached: the asset can be reloaded under the pass (the content check, tests), and a season
// is found among a handful.
const BattlePassSeasonConfig* BattlePass::SeasonConfig() const { return BattlePassAsset::Find(seasonId); }

int32_t BattlePass::Require() const {
    const BattlePassSeasonConfig* config = SeasonConfig();
    const BattlePassLevel* row = config ? config->Find(level) : nullptr;
    return row ? row->requireValue : 0;
}

bool BattlePass::Complete() const {
    const BattlePassSeasonConfig* config = SeasonConfig();
    return config && config->MaxLevel() > 0 && level > config->MaxLevel();
}

std::string BattlePass::RequireDescription() const {
    const BattlePassSeasonConfig* config = SeasonConfig();
    if (!config) return std::string();
    try {
        return StringExt::Format(config->requireDescription, {std::to_string(Require())});
    } catch (const std::exception&) {
        // A text the content got wrong is shown as written rather than taking the screen down.
        return config->requireDescription;
    }
}

bool BattlePass::CanClaim(int32_t rewardId) const {
    return std::find(canClaimRewards.begin(), canClaimRewards.end(), rewardId) != canClaimRewards.end();
}

bool BattlePass::Claimed(int32_t rewardId) const {
    return std::find(claimedRewards.begin(), claimedRewards.end(), rewardId) != claimedRewards.end();
}

bool BattlePass::ClampLevel() {
    const BattlePassSeasonConfig* config = SeasonConfig();
    if (!config || config->MaxLevel() == 0) return false;
    const int32_t clamped = std::clamp(level, 1, config->MaxLevel() + 1);
    if (clamped == level) return false;
    platform::Log::Warning("BattlePass: level " + std::to_string(level) + " is outside the season's rows 1 to " +
                           std::to_string(config->MaxLevel()) + "; it reads as " + std::to_string(clamped));
    level = clamped;
    return true;
}

void BattlePass::OnNotify(IObservable*, const Scopes&) {
    const BattlePassSeasonConfig* config = SeasonConfig();
    UserSaveData* save = UserSaveData::Ins();
    if (!config || !save) return;
    // A season start moves the subscription after the season changed: a change of the old
    // stat heard meanwhile is not the new season's to count.
    if (UserData::GetStatName(config->requireStatId) != subscribedStat_) return;
    bool changed = false;

    const int32_t value = UserData::GetStatValue(config->requireStatId).AsInt();
    const int64_t delta = static_cast<int64_t>(value) - lastValue;
    lastValue = value;
    // A fall of the stat (a reset) only lowers the mark the next growth counts from.
    if (delta > 0) {
        const int64_t sum = static_cast<int64_t>(exp.Value()) + delta;
        exp.SetValue(static_cast<int32_t>(std::min<int64_t>(sum, std::numeric_limits<int32_t>::max())));
        changed = true;
    }

    // The row of `level` is passed once its cost is reached; passing the last one leaves the
    // level one past it, where no row costs anything and nothing more unlocks.
    int32_t e = exp.Value();
    int32_t r = Require();
    const bool paid = OwnsPaidTrack();
    while (r > 0 && e >= r && level <= config->MaxLevel()) {
        const BattlePassLevel* passed = config->Find(level);
        ++level;
        if (passed) {
            AddCanClaimedReward(passed->reward.id);
            if (paid) AddCanClaimedReward(passed->paidReward.id);
        }
        e -= r;
        r = Require();
        changed = true;
    }
    exp.SetValue(e);

    // Marked together with the stat's own change: a save that writes the stat writes this too.
    // A fall of the stat changes nothing the screens show, so only a gain is told.
    if (!changed) return;
    save->dirty = true;
    save->Notify({UserSaveData::kBattlePass});
    FireStore::UpdateBattlePassEXP(*this);
}

bool BattlePass::UnlockPassedPaidRewards() {
    const BattlePassSeasonConfig* config = SeasonConfig();
    if (!config) return false;
    const size_t before = canClaimRewards.size();
    for (int32_t row = 1; row < level; ++row)
        if (const BattlePassLevel* passed = config->Find(row)) AddCanClaimedReward(passed->paidReward.id);
    return canClaimRewards.size() != before;
}

void BattlePass::SubcribeUserStat() {
    UserData* stats = UserData::Ins();
    const BattlePassSeasonConfig* config = SeasonConfig();
    if (!stats) return;
    if (ClampLevel())
        if (UserSaveData* save = UserSaveData::Ins()) save->dirty = true;
    const std::string stat = config ? UserData::GetStatName(config->requireStatId) : std::string();
    if (stat != subscribedStat_) {
        // Off every scope at once: the old season's stat no longer counts.
        stats->Unsubcribe(this);
        subscribedStat_.clear();
    }
    if (!stat.empty()) {
        subscribedStat_ = stat;
        stats->Subcribe(this, {stat});
    }
    if (!listener_) {
        listener_ = std::make_unique<BattlePassListener>(this);
        stats->Subcribe(listener_.get(), {UserProperty::kPaidBattlePass});
    }
}

void BattlePass::OnSeasonStarted() {
    const BattlePassSeasonConfig* config = SeasonConfig();
    // What the stat holds now is the last season's, or older: none of it is this season's.
    lastValue = config ? UserData::GetStatValue(config->requireStatId).AsInt() : 0;
    // Before the first subscription (a new save block, whose load subscribes) there is nothing
    // to move; a season on the same stat keeps listening as it does.
    const std::string stat = config ? UserData::GetStatName(config->requireStatId) : std::string();
    if ((!subscribedStat_.empty() || listener_) && stat != subscribedStat_) SubcribeUserStat();
}

void BattlePass::AddCanClaimedReward(int32_t rewardId) {
    if (Claimed(rewardId) || CanClaim(rewardId)) return;
    canClaimRewards.push_back(rewardId);
}

bool BattlePass::ClaimReward(const BattlePassLevel& row, bool paid) {
    const RewardDetail& bundle = paid ? row.paidReward : row.reward;
    UserSaveData* save = UserSaveData::Ins();
    // Only the store's own pass pays: a copy's claim could not be written with what it pays.
    if (!save || &save->battlePass != this || !CanClaim(bundle.id)) return false;
    {
        // The lists and what the bundle pays reach the disk in one write, or none of it does.
        // The lists change first: whatever the grant sets off cannot take the bundle again.
        LocalData::WriteTogether claim;
        std::erase(canClaimRewards, bundle.id);
        claimedRewards.push_back(bundle.id);
        save->dirty = true;
        save->Save();
        RewardHandler::Apply(bundle, 1);
    }
    save->Notify({UserSaveData::kBattlePass});
    FireStore::UpdateBattlePassRewardClaimed(*this);
    return true;
}

}  // namespace gatehold
