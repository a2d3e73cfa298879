/*
 * Ties a mob to its boss data, its skill component and its animator. Set-up accepts the data and
 * starts the walk, Active and Deactive pass on to the skill after the base has run, and health
 * changes are gathered in a flag that LateUpdate turns into one broker message.
 */
#include "battle/bosses/BossController.h"

#include "battle/bosses/BossBehaviour.h"
#include "battle/hub/GameBroker.h"
#include "platform/Log.h"
#include "platform/engine/GameObject.h"

namespace gatehold {

bool BossController::SetData(const MobData& mobData) {
    // Tested before the base sees the data, so a refusal changes nothing on the mob.
    if (!dynamic_cast<const BossData*>(&mobData)) {
        platform::Log::Error("Boss " + gameObject().Name() + " refused: a boss needs boss data");
        return false;
    }
    if (!MobController::SetData(mobData)) return false;
    // Drops a change flagged during the base set-up, so that set-up alone sends no notification.
    healthChanged_ = false;
    SetAnimBool(kMove, true);
    return true;
}

void BossController::Active() {
    MobController::Active();
    if (BossBehaviour* skill = Behaviour()) skill->Active();
}

void BossController::Deactive() {
    BossBehaviour* skill = Behaviour();
    MobController::Deactive();
    if (skill) skill->Deactive();
}

std::string BossController::DisplayName() const {
    const BossData* data = Boss();
    return data && !data->bossConfig.name.empty() ? data->bossConfig.name : MobController::DisplayName();
}

platform::Animator* BossController::Animator() const {
    if (!animatorLooked_) {
        animatorLooked_ = true;
        animator_ = platform::Ref<platform::Animator>(gameObject().GetComponentInChildren<platform::Animator>(true));
    }
    return animator_.Get();
}

BossBehaviour* BossController::Behaviour() const {
    if (!behaviourLooked_) {
        behaviourLooked_ = true;
        behaviour_ = platform::Ref<BossBehaviour>(gameObject().GetComponent<BossBehaviour>());
    }
    return behaviour_.Get();
}

void BossController::SetAnimBool(const char* name, bool value) const {
    platform::Animator* animator = Animator();
    if (animator && animator->HasParameter(name)) animator->SetBool(name, value);
}

void BossController::LateUpdate() {
    if (!healthChanged_) return;
    // Cleared before notifying, so a health change made by a receiver is kept for the next
    // LateUpdate.
    healthChanged_ = false;
    GameBroker::Notify(GameBroker::Scope::BossHealth);
}

}  // namespace gatehold
