/*
 * Checks boss content by loading the prefabs that the game configuration names and collecting each
 * fault as a line of text. CheckBosses walks the boss rows, passes each sound template's single
 * skill to CheckSkill, then loads the two dialogs through DialogLayout. Faults gather in the
 * report's error list, so one run shows problems from several rows. Only a configuration that did
 * not load stops the check early, and then the report says why nothing was checked.
 */
#include "app/BossContentCheck.h"

#include <map>
#include <string>

#include "battle/GameConfig.h"
#include "battle/bosses/BossController.h"
#include "battle/bosses/BossSkills.h"
#include "battle/dialogs/RandomBossDialog.h"
#include "battle/dialogs/SurrenderDialog.h"
#include "battle/mobs/MobController.h"
#include "platform/animation/Animator.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "presentation/animation/AnimatorListener.h"
#include "presentation/effects/VFXPlayback.h"
#include "presentation/views/DialogManager.h"

namespace gatehold {

namespace {

// Gives null alike for an empty reference, a prefab that does not load and one without a T on its
// root object, so a required reference needs one test and an optional one must be tested for being
// set first.
template <class T>
T* Find(const TemplateRef& ref) {
    platform::GameObject* prefab = ref ? platform::Resources::LoadPrefab(ref.path) : nullptr;
    return prefab ? prefab->GetComponent<T>() : nullptr;
}

// Whether the boss's animator can tell a skill its attack landed: an "Attack" bool, a listener
// beside it and a clip that raises the hit frame.
bool RaisesAttack(const platform::GameObject& boss) {
    // The search includes inactive children, since the animator need not sit on the boss's root
    // object.
    const auto* animator = boss.GetComponentInChildren<platform::Animator>(true);
    if (!animator || !animator->controller() || !animator->HasParameter(BossController::kAttack)) return false;
    if (!animator->gameObject().GetComponent<AnimatorListener>()) return false;
    // One clip with the event is enough. The scan covers all of the controller's clips and does
    // not prove that the "Attack" state plays the one that has it.
    for (const auto& clip : animator->controller()->clips)
        for (const auto& event : clip.events)
            if (event.functionName == AnimatorListener::kAttackEvent) return true;
    return false;
}

// The casts pick the extra checks by the skill's class. A skill that is none of the three named
// here gets just the hit-frame check.
void CheckSkill(std::vector<std::string>& errors, const std::string& where, const platform::GameObject& prefab,
                const BossBehaviour& skill) {
    // The snake is exempt from the hit frame because its skill is shown by a dash, which has its
    // own checks below.
    const bool attacks = !dynamic_cast<const SnakeController*>(&skill);
    if (attacks && !RaisesAttack(prefab))
        errors.push_back(where + "its animator raises no \"" + std::string(AnimatorListener::kAttackEvent) +
                         "\" hit frame on \"Attack\", so its skill would never show");
    if (const auto* snake = dynamic_cast<const SnakeController*>(&skill)) {
        // Written as a negated comparison so that NaN fails as well as zero and negative values;
        // the egg scales below use the same form.
        if (!(snake->dashDuration > 0)) errors.push_back(where + "its dash lasts no time");
        const auto* animator = prefab.GetComponentInChildren<platform::Animator>(true);
        if (!animator || !animator->HasParameter(BossController::kDash))
            errors.push_back(where + "its animator has no \"Dash\" bool to show the dash");
    }
    if (const auto* egg = dynamic_cast<const EggController*>(&skill)) {
        if (egg->eggs.empty()) errors.push_back(where + "its eggs are empty, so its skill would lay nothing");
        // The index goes into the message, so a fault in the second egg is reported under eggs[1].
        for (size_t i = 0; i < egg->eggs.size(); ++i) {
            const EggConfig& e = egg->eggs[i];
            const std::string at = where + "eggs[" + std::to_string(i) + "]";
            // The mob template is required, so an empty reference is an error too, while the
            // effect further down may be left unset.
            if (!Find<MobController>(e.mobTemplate))
                errors.push_back(at + ".template \"" + e.mobTemplate.path + "\" is not a prefab with a mob");
            if (!(e.healScale > 0)) errors.push_back(at + ".healScale is not above 0: the egg would hatch with no health");
            if (!(e.speedMultiply > 0)) errors.push_back(at + ".speedMultiply is not above 0: the egg would never walk");
        }
        if (egg->spawnFXTemplate && !Find<VFXPlayback>(egg->spawnFXTemplate))
            errors.push_back(where + "spawnFXTemplate \"" + egg->spawnFXTemplate.path + "\" is not a prefab with a VFXPlayback");
    }
    // Both references are optional: an empty one passes, and only a set path that fails to load is
    // reported. The missile needs just a prefab, the explosion also a VFXPlayback.
    if (const auto* silencer = dynamic_cast<const SilencerController*>(&skill)) {
        if (silencer->bulletMissle && !platform::Resources::LoadPrefab(silencer->bulletMissle.path))
            errors.push_back(where + "bulletMissle \"" + silencer->bulletMissle.path + "\" is not a prefab");
        if (silencer->bulletExplosion && !Find<VFXPlayback>(silencer->bulletExplosion))
            errors.push_back(where + "bulletExplosion \"" + silencer->bulletExplosion.path + "\" is not a prefab with a VFXPlayback");
    }
}

// The dialog layout `name` loads as a dialog of class T registered under `name`.
template <class T>
T* DialogLayout(std::vector<std::string>& errors, const std::string& name) {
    // The file name is the dialog's name plus "Dialog", so "RandomBoss" is looked for as
    // RandomBossDialog in the dialog folder.
    const std::string path = std::string(DialogManager::dialogDir) + name + "Dialog";
    platform::GameObject* prefab = platform::Resources::LoadPrefab(path);
    T* dialog = prefab ? prefab->GetComponent<T>() : nullptr;
    if (!dialog)
        errors.push_back("Prefabs/" + path + ": not a layout with the dialog \"" + name + "\"");
    else if (dialog->name != name)
        errors.push_back("Prefabs/" + path + ": its dialog is registered as \"" + dialog->name + "\", not \"" + name + "\"");
    // A dialog registered under the wrong name is reported but still returned, so the caller can
    // check its contents as well. Null means that no T was found, and the error for that is
    // already recorded.
    return dialog;
}

}  // namespace

AssetReport CheckBosses() {
    AssetReport report{"Prefabs/Battle/Bosses", "", {}, ""};
    const GameConfig* config = GameConfig::Ins();
    if (!config) {
        report.notChecked = "it refers to " + GameConfig::ResourcePath() + ", which did not load";
        return report;
    }
    std::map<std::string, int> skills;
    for (size_t i = 0; i < config->bossConfigs.size(); ++i) {
        const BossConfig& row = config->bossConfigs[i];
        // The prefix carries the row's id and name, so that each message can be traced to its row
        // without the index.
        const std::string where = "GameConfig.json: boss " + std::to_string(row.id) + " \"" + row.name + "\": ";
        platform::GameObject* prefab = row.bossTemplate ? platform::Resources::LoadPrefab(row.bossTemplate.path) : nullptr;
        if (!prefab || !prefab->GetComponent<BossController>()) {
            report.errors.push_back(where + "its template \"" + row.bossTemplate.path + "\" is not a prefab with a BossController");
            continue;
        }
        const std::vector<BossBehaviour*> found = prefab->GetComponents<BossBehaviour>();
        // With no skill front() would have nothing to return, and with several the choice would be
        // arbitrary, so the row is reported and skipped.
        if (found.size() != 1) {
            report.errors.push_back(where + "its template carries " + std::to_string(found.size()) + " skills; a boss has one");
            continue;
        }
        // Counted before the skill is checked, so a faulty skill still appears in the tally. Rows
        // skipped above do not: of 5 rows with one bad template, the report says 5 bosses while
        // the skill counts add up to 4.
        ++skills[found.front()->TypeName()];
        CheckSkill(report.errors, where, *prefab, *found.front());
    }
    if (RandomBossDialog* roulette = DialogLayout<RandomBossDialog>(report.errors, RandomBossDialog::kName)) {
        // The strip is tested before its card template, because the template is read through it.
        UIBossRoller* roller = roulette->uiBossRoller.Get();
        if (!roller)
            report.errors.push_back("Prefabs/UI/Dialogs/RandomBossDialog: the roulette has no strip (uiBossRoller)");
        else if (!Find<UICardBoss>(roller->cardTemplate))
            report.errors.push_back("Prefabs/UI/Dialogs/RandomBossDialog: the strip's cardTemplate \"" + roller->cardTemplate.path +
                                    "\" is not a prefab with a UICardBoss");
    }
    if (SurrenderDialog* surrender = DialogLayout<SurrenderDialog>(report.errors, SurrenderDialog::kName); surrender && !surrender->confirmButton)
        report.errors.push_back("Prefabs/UI/Dialogs/SurrenderDialog: it has no confirm button");
    report.counts = std::to_string(config->bossConfigs.size()) + " bosses";
    // The first skill follows a colon and later ones a comma, as in "5 bosses: A 3, B 2". With no
    // counted skill neither is written. The map keeps the skills in name order, so the text is
    // stable between runs.
    const char* separator = ": ";
    for (const auto& [skill, n] : skills) {
        report.counts += separator + skill + " " + std::to_string(n);
        separator = ", ";
    }
    return report;
}

}  // namespace gatehold
