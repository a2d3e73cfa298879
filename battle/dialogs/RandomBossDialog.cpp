/*
 * Runs one boss draw from opening to closing. OnWillShow picks the row and waits, Spin scrolls the
 * strip to it, Stopped marks the result, and after a second wait Hide closes the dialog and runs
 * onHide. The pick is settled before the strip moves, so BossConfig already answers with the new
 * boss during the spin.
 */
#include "battle/dialogs/RandomBossDialog.h"

#include "battle/GameConfig.h"
#include "framework/util/ListExt.h"
#include "presentation/views/DialogManager.h"

namespace gatehold {

RandomBossDialog* RandomBossDialog::Show() {
    auto* manager = DialogManager::Ins();
    return manager ? dynamic_cast<RandomBossDialog*>(manager->Show(kName)) : nullptr;
}

std::optional<size_t> RandomBossDialog::Pick(size_t rows, std::optional<size_t> previous, platform::Random& rng) {
    if (rows == 0) return std::nullopt;
    // One row has no other to pick: it is picked again rather than looked for for ever.
    if (rows == 1) return 0;
    std::vector<size_t> indices(rows);
    for (size_t i = 0; i < rows; ++i) indices[i] = i;
    std::vector<size_t> excepts;
    // A previous pick beyond the table's end excludes nothing.
    if (previous && *previous < rows) excepts.push_back(*previous);
    return ListExt::Random(indices, excepts, rng);
}

int64_t RandomBossDialog::TargetItem(size_t row, size_t rows, int32_t maxSize) {
    // With 5 rows and a maxSize of 100, row 2 gives 2 + 5 × 96 = 482 of 500 items, which leaves
    // cards beyond it. A maxSize of 4 or less gives the row itself.
    const int64_t repeats = std::max<int64_t>(0, static_cast<int64_t>(maxSize) - 4);
    return static_cast<int64_t>(row) + static_cast<int64_t>(rows) * repeats;
}

const gatehold::BossConfig* RandomBossDialog::BossConfig() const {
    const GameConfig* config = GameConfig::Ins();
    if (!config || !pick_ || *pick_ >= config->bossConfigs.size()) return nullptr;
    return &config->bossConfigs[*pick_];
}

void RandomBossDialog::OnCreated() {
    Dialog::OnCreated();
    executer_.Bind(&gameObject());
}

void RandomBossDialog::OnWillShow(const ViewParams& params) {
    Dialog::OnWillShow(params);
    UIBossRoller* roller = uiBossRoller.Get();
    // The roller has no items until its Start has run, so there may be nothing to rewind yet.
    if (roller && roller->Initialized()) roller->ScrollTo(0);
    if (highlight) highlight->SetActive(false);
    const GameConfig* config = GameConfig::Ins();
    const size_t rows = config ? config->bossConfigs.size() : 0;
    pick_ = Pick(rows, pick_, platform::Random::Default());
    if (!executer_.IsBound()) executer_.Bind(&gameObject());
    platform::Ref<RandomBossDialog> self(this);
    executer_.DelayRealtime(kPause, [self] {
        if (self) self->Spin();
    });
}

void RandomBossDialog::Spin() {
    UIBossRoller* roller = uiBossRoller.Get();
    const GameConfig* config = GameConfig::Ins();
    // With nothing to spin it still goes through Stopped, so the dialog closes and the waiting
    // callback runs.
    if (!pick_ || !roller || !config) {
        Stopped();
        return;
    }
    if (spinSfx) spinSfx->Play();
    platform::Ref<RandomBossDialog> self(this);
    const int64_t target = TargetItem(*pick_, config->bossConfigs.size(), roller->maxSize);
    roller->SmoothScrollTo(target, duration, [self](float progress) {
        // Answering false ends the glide when the dialog is gone.
        if (!self) return false;
        if (progress >= 1) self->Stopped();
        return true;
    });
}

void RandomBossDialog::Stopped() {
    if (spinSfx) spinSfx->Stop();
    if (pickSfx) pickSfx->Play();
    if (highlight) highlight->SetActive(true);
    platform::Ref<RandomBossDialog> self(this);
    executer_.DelayRealtime(kPause, [self] {
        if (self) self->Hide(false);
    });
}

void RandomBossDialog::Hide(bool instantHide) {
    // A second call, such as the delayed one after an early close, ends here.
    if (!IsShown()) return;
    // The callback is the mode's for this draw: taken before the hide, run after it.
    auto done = std::move(onHide);
    // A moved-from std::function has no specified content, so it is emptied outright. Doing so
    // before the callback runs lets that callback set a new one.
    onHide = nullptr;
    Dialog::Hide(instantHide);
    if (done) done();
}

}  // namespace gatehold
