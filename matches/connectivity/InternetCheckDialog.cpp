#include "matches/connectivity/InternetCheckDialog.h"

#include "framework/data/LocalData.h"
#include "matches/connectivity/InternetConnectionWatcher.h"
#include "platform/Random.h"
#include "presentation/audio/MusicController.h"
#include "presentation/views/DialogManager.h"
#include "presentation/widgets/UIGreyEffect.h"

namespace gatehold {

InternetCheckDialog* InternetCheckDialog::Show() {
    auto* manager = DialogManager::Ins();
    return manager ? dynamic_cast<InternetCheckDialog*>(manager->Show(kName)) : nullptr;
}

void InternetCheckDialog::OnCreated() {
    Dialog::OnCreated();
    executer_.Bind(&gameObject());
    platform::Ref<InternetCheckDialog> self(this);
    if (tryButton) tryButton->onClick.Add([self] {
        if (self) self->DoTryAgain();
    });
}

void InternetCheckDialog::SetTryButtonWaiting(bool waiting) {
    auto* button = tryButton.Get();
    if (!button) return;
    button->interactable = !waiting;
    if (auto* grey = button->GetComponent<UIGreyEffect>()) grey->SetOn(waiting);
}

void InternetCheckDialog::OnWillShow(const ViewParams& params) {
    Dialog::OnWillShow(params);
    SetTryButtonWaiting(false);
    // Silence without touching the player's music switch: a save while the dialog shows, or a
    // second show before the first is hidden, must not turn the player's music off for good.
    if (auto* music = MusicController::Ins()) {
        music->SetGameSfxOn(false);
        music->SetMusicMuted(true);
    }
}

void InternetCheckDialog::OnWillHide() {
    Dialog::OnWillHide();
    if (auto* music = MusicController::Ins()) {
        music->SetMusicMuted(false);
        music->SetGameSfxOn(true);
    }
}

void InternetCheckDialog::DoTryAgain() {
    SetTryButtonWaiting(true);
    const float wait = platform::Random::Default().Range(kRetryMinSeconds, kRetryMaxSeconds);
    platform::Ref<InternetCheckDialog> self(this);
    executer_.Delay(wait, [self] {
        auto* watcher = InternetConnectionWatcher::Ins();
        if (!watcher) return;
        watcher->CheckInternetNoPing([self](bool online) {
            // Online needs nothing here: the state change has already hidden the dialog.
            if (!online && self) self->SetTryButtonWaiting(false);
        });
    });
}

}  // namespace gatehold
