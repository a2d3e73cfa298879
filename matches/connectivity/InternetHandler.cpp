/*
 * Ties the watcher's connection events to the offline dialog: losing the connection shows it,
 * regaining it hides the one last found or shown. The subscriptions made in OnCreated are kept by
 * id and dropped in OnDestroy; without a watcher nothing is hooked up.
 */
#include "matches/connectivity/InternetHandler.h"

#include "matches/connectivity/InternetCheckDialog.h"
#include "matches/connectivity/InternetConnectionWatcher.h"
#include "presentation/views/DialogManager.h"

namespace gatehold {

void InternetHandler::OnCreated() {
    auto* watcher = InternetConnectionWatcher::Ins();
    if (!watcher) return;
    watcher_ = watcher;
    platform::Ref<InternetHandler> self(this);
    noConnectionId_ = watcher->onNoConnection.Add([self] {
        if (self) self->OnLoseConnection();
    });
    haveConnectionId_ = watcher->onHaveConnection.Add([self] {
        if (self) self->OnHaveConnection();
    });
    if (auto* manager = DialogManager::Ins())
        internetCheckDialog = dynamic_cast<InternetCheckDialog*>(manager->FindDialog(InternetCheckDialog::kName));
}

void InternetHandler::Start() {
    auto* watcher = watcher_.Get();
    if (!watcher) return;
    platform::Ref<InternetHandler> self(this);
    // The event comes only on a change, so a watcher that went offline before this handler
    // subscribed would stay silent; the callback reports the state either way.
    watcher->CheckInternetNoPing([self](bool online) {
        if (!online && self) self->OnLoseConnection();
    });
}

void InternetHandler::OnDestroy() {
    if (auto* watcher = watcher_.Get()) {
        watcher->onNoConnection.Remove(noConnectionId_);
        watcher->onHaveConnection.Remove(haveConnectionId_);
    }
}

void InternetHandler::OnLoseConnection() { internetCheckDialog = InternetCheckDialog::Show(); }

void InternetHandler::OnHaveConnection() {
    if (auto* dialog = internetCheckDialog.Get()) dialog->Hide();
}

}  // namespace gatehold
