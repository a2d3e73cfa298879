#include "presentation/effects/AnimRequestHandler.h"

#include <algorithm>

#include "platform/Log.h"
#include "presentation/effects/AnimRequestManager.h"
#include "presentation/views/DialogManager.h"

namespace gatehold {

using platform::AudioSource;
using platform::Ref;

void AnimRequestHandler::OnCreated() {
    audioSources.clear();
    bool skippedStart = false;
    for (AudioSource* source : gameObject().GetComponentsInChildren<AudioSource>(false)) {
        if (!skippedStart && startSfx && source == startSfx.Get()) {
            skippedStart = true;
            continue;
        }
        audioSources.emplace_back(source);
    }
    if (!animConfig) animConfig = gameObject().GetComponentInChildren<AnimConfig>(false);
    if (AnimConfig* config = animConfig.Get()) {
        // One config serves one handler: this replaces whatever listened before.
        Ref<AnimRequestHandler> self(this);
        config->onAnimDone = [self](int32_t count, float percent) {
            if (self) self->Arrived(count, percent);
        };
    }
}

void AnimRequestHandler::OnEnable() {
    // Without a dialog manager no dialog can cover the screen; a handler does not make one.
    if (DialogManager* manager = DialogManager::Exists() ? DialogManager::Ins() : nullptr) {
        dialogManager_ = manager;
        dialogHidedId_ = manager->onDialogHided.Add([this](Dialog* dialog) { OnDialogHided(dialog); });
    }
    AnimRequestManager::Subcribe(this, type);
}

void AnimRequestHandler::OnDisable() { Unsubscribe(); }

// A destroyed handler is never called back, even if it was taken away without being disabled.
void AnimRequestHandler::OnDestroy() { Unsubscribe(); }

void AnimRequestHandler::Unsubscribe() {
    if (DialogManager* manager = dialogManager_.Get()) manager->onDialogHided.Remove(dialogHidedId_);
    dialogManager_.Reset();
    dialogHidedId_ = 0;
    AnimRequestManager::Unsubcribe(this);
}

bool AnimRequestHandler::CanPlay() const {
    if (AnimRequestManager::AllowAnimInDialog()) return true;
    if (!DialogManager::Exists()) return true;
    DialogManager* manager = DialogManager::Ins();
    if (!manager) return true;
    // A dialog destroyed without hiding covers nothing.
    const auto& showing = manager->ShowingDialogs();
    return std::none_of(showing.begin(), showing.end(), [](const Ref<Dialog>& d) { return static_cast<bool>(d); });
}

void AnimRequestHandler::OnNotify(IObservable*, const Scopes&) {
    if (CanPlay()) PlayAnim();
}

void AnimRequestHandler::OnDialogHided(Dialog*) {
    if (CanPlay()) PlayAnim();
}

void AnimRequestHandler::PlayAnim() {
    DoPlay(AnimRequestManager::FindByType(type));
    AnimRequestManager::RemoveByType(type);
}

void AnimRequestHandler::DoPlay(const std::vector<AnimRequest>& requests) {
    if (AudioSource* sfx = startSfx.Get(); sfx && sfx->IsActiveAndEnabled()) sfx->Play();
    if (onStart) onStart();
    AnimConfig* config = animConfig.Get();
    if (!config) {
        platform::Log::Warning("AnimRequestHandler on '" + gameObject().Name() + "': no AnimConfig to fly with");
        runTotal_ = runArrived_ = 0;
        OnNothingToFly();
        return;
    }
    const bool running = runTotal_ > 0;
    // Every icon of the play is counted before the first one starts: one that cannot be made
    // reports its arrival at once, and must not end the run before the rest have started.
    int32_t adding = 0;
    for (const AnimRequest& request : requests) adding += config->FlyCount(request.amount);
    runTotal_ += adding;
    for (const AnimRequest& request : requests) {
        if (request.objectTemplate)
            config->Template = request.objectTemplate;
        else
            config->Icon = request.icon;
        config->Collect(request.amount);
    }
    if (!running && adding == 0) OnNothingToFly();
}

void AnimRequestHandler::Arrived(int32_t configCount, float configPercent) {
    // A config driven by other code than this handler's plays: its own numbers stand.
    if (runTotal_ <= 0) {
        OnAnimDone(configCount, configPercent);
        return;
    }
    const int32_t before = runArrived_++;
    float percent = static_cast<float>(runArrived_) / static_cast<float>(runTotal_);
    if (runArrived_ >= runTotal_) {
        percent = 1;
        runTotal_ = runArrived_ = 0;
    }
    OnAnimDone(before, percent);
}

void AnimRequestHandler::PlayArrivalSound(int32_t count) {
    if (audioSources.empty() || count < 0) return;
    const auto& source = audioSources[static_cast<size_t>(count) % audioSources.size()];
    // A screen hidden while its icons still fly makes no sound.
    if (source && source->IsActiveAndEnabled()) source->Play();
}

void AnimRequestHandler::OnAnimDone(int32_t count, float percent) {
    PlayArrivalSound(count);
    if (percent >= 1 && onEnd) onEnd();
}

void AnimRequestHandler::OnNothingToFly() {
    if (onEnd) onEnd();
}

}  // namespace gatehold
