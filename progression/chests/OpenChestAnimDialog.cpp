/*
 * Plays a chest opening as two timed steps. A show picks the pictures by chest id, makes the
 * closed one visible and queues both steps on one executer: the swap to the open picture, then the
 * hide. Both delays count from the show, so openDelay has to be shorter than duration for the open
 * picture to be seen; with 0.5 and 1.5 it stays for one second.
 */
#include "progression/chests/OpenChestAnimDialog.h"

#include "platform/engine/GameObject.h"
#include "presentation/views/DialogManager.h"
#include "progression/ChestAsset.h"
#include "progression/ChestDetail.h"

namespace gatehold {

OpenChestAnimDialog* OpenChestAnimDialog::Show(const ChestDetail& chestDetail) {
    auto* manager = DialogManager::Ins();
    if (!manager) return nullptr;
    return dynamic_cast<OpenChestAnimDialog*>(manager->ShowWithParams(kName, {chestDetail.id}));
}

void OpenChestAnimDialog::OnCreated() {
    Dialog::OnCreated();
    executer_.Bind(&gameObject());
}

const ChestAnimConfig* OpenChestAnimDialog::FindConfig(int32_t chestId) const {
    for (const ChestAnimConfig& config : chestAnims)
        if (config.chestId == chestId) return &config;
    return nullptr;
}

void OpenChestAnimDialog::OnWillShow(const ViewParams& params) {
    Dialog::OnWillShow(params);
    // A missing parameter gives chest id 0, which gets the default pictures unless chestAnims has
    // a row for 0.
    chestId_ = ParamOr<int32_t>(params, 0, 0);
    const ChestAnimConfig* config = FindConfig(chestId_);
    if (chestClose) {
        chestClose->sprite = config ? config->closeImage.path : defaultChestClose.path;
        chestClose->gameObject().SetActive(true);
    }
    if (chestOpen) {
        chestOpen->sprite = config ? config->openImage.path : defaultChestOpen.path;
        // ShowOpen leaves the open picture active, so a later show has to hide it again.
        chestOpen->gameObject().SetActive(false);
    }
    // A show over a running opening starts it again.
    executer_.CancelAll();
    platform::Ref<OpenChestAnimDialog> self(this);
    executer_.DelayRealtime(openDelay, [self] {
        if (self) self->ShowOpen();
    });
    executer_.DelayRealtime(duration, [self] {
        if (self) self->Close();
    });
}

void OpenChestAnimDialog::ShowOpen() {
    if (chestClose) chestClose->gameObject().SetActive(false);
    if (chestOpen) chestOpen->gameObject().SetActive(true);
}

void OpenChestAnimDialog::OnWillHide() {
    Dialog::OnWillHide();
    // A hide before `duration` is over leaves steps pending, and they must not run on a hidden
    // dialog.
    executer_.CancelAll();
}

void OpenChestAnimDialog::Close() { Hide(); }

void OpenChestAnimDialog::MissingParts(std::vector<std::string>& missing) const {
    Need(missing, "chestClose", chestClose);
    Need(missing, "chestOpen", chestOpen);
}

std::vector<std::string> OpenChestAnimDialog::UnknownChests(const ChestAsset& chests) const {
    std::vector<std::string> problems;
    // The index in the message is the row's place in chestAnims, counted from 0.
    for (size_t i = 0; i < chestAnims.size(); ++i)
        if (!chests.Find(chestAnims[i].chestId))
            problems.push_back("chestAnims[" + std::to_string(i) + "].chestId: no chest has the id " +
                               chestAnims[i].chestId.ToString());
    return problems;
}

}  // namespace gatehold
