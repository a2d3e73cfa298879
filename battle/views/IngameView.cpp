#include "battle/views/IngameView.h"

#include <algorithm>

#include "battle/board/CharacterController.h"
#include "battle/hub/GameBroker.h"
#include "battle/match/GameManager.h"
#include "matches/bot/BotController.h"
#include "matches/phases/PhaseManager.h"
#include "platform/engine/GameObject.h"
#include "presentation/audio/MusicController.h"
#include "presentation/views/ConfirmationDialog.h"
#include "presentation/views/ViewManager.h"

namespace gatehold {

namespace {
const Scopes kScopes{"Game-End", "Opponent"};

bool Has(const Scopes& scopes, const char* scope) { return std::find(scopes.begin(), scopes.end(), scope) != scopes.end(); }

// The coach is played when the other board's bot says so (the PVP opponent or the Coop
// partner); a board nobody plays counts as one. A bot given to the board after the board was
// made (the Coop search adds one to a partner board without) is found on the board's object.
bool AgainstCoach(GameManager& manager) {
    GameMode* mode = manager.CurrentMode.Get();
    CharacterController* opponent = mode ? mode->opponent.Get() : nullptr;
    const BotController* bot = opponent ? opponent->Bot.Get() : nullptr;
    if (!bot && opponent) bot = opponent->gameObject().GetComponent<BotController>();
    return !bot || bot->IsCoach;
}

// Whether the match is still on: the search or the play of either mode is the current phase.
// Without a phase machine, until the manager has seen the match end.
bool MatchOn(GameManager& manager) {
    if (const PhaseManager* phases = manager.PhaseManager()) {
        const Phase phase = phases->CurrentPhase();
        return phase == Phase::PVPFindOpponent || phase == Phase::PVPPlay || phase == Phase::CoopFindOpponent ||
               phase == Phase::CoopPlay;
    }
    return manager.MatchEndFrame < 0;
}
}  // namespace

IngameView* IngameView::Show(Phase phase) {
    ViewManager* views = ViewManager::Ins();
    View* view = views ? views->ShowWithParams(kName, {phase}) : nullptr;
    return dynamic_cast<IngameView*>(view);
}

void IngameView::OnCreated() {
    View::OnCreated();
    ShowSurrender(false);
    if (platform::Button* button = surrenderButon.Get(); button && !surrenderBound_) {
        surrenderBound_ = true;
        button->onClick.Add([this] { Surrender(); });
    }
}

void IngameView::OnEnable() {
    if (subscribed_) return;
    subscribed_ = true;
    GameBroker::Subcribe(this, kScopes);
}

void IngameView::OnDisable() {
    if (!subscribed_) return;
    subscribed_ = false;
    GameBroker::Unsubcribe(this);
}

void IngameView::OnDestroy() { OnDisable(); }

void IngameView::OnWillShow(const ViewParams& params) {
    View::OnWillShow(params);
    const Phase phase = ParamOr<Phase>(params, 0, Phase::Stand);
    if (platform::GameObject* node = pvpUINode.Get()) node->SetActive(phase == Phase::PVPPlay);
    if (platform::GameObject* node = coopUINode.Get()) node->SetActive(phase == Phase::CoopPlay);
    if (ViewManager* views = ViewManager::Ins())
        if (platform::UIElement* background = views->background.Get()) background->Hide(true);
    if (MusicController* music = MusicController::Ins()) music->PlayIngameMusic();
}

void IngameView::OnWillHide() {
    View::OnWillHide();
    if (ViewManager* views = ViewManager::Ins())
        if (platform::UIElement* background = views->background.Get()) background->Show(true);
    if (MusicController::Exists())
        if (MusicController* music = MusicController::Ins()) music->StopIngameMusic();
}

void IngameView::OnNotify(IObservable* data, const Scopes& scopes) {
    auto* manager = dynamic_cast<GameManager*>(data);
    if (!manager) return;
    // The first call, on subscribing, names both scopes: it shows the state as it is.
    if (Has(scopes, "Opponent") && Has(scopes, "Game-End")) {
        ShowSurrender(!AgainstCoach(*manager) && MatchOn(*manager));
        return;
    }
    ShowSurrender(Has(scopes, "Opponent") && !AgainstCoach(*manager));
}

void IngameView::MissingParts(std::vector<std::string>& missing) const {
    Need(missing, "pvpUINode", pvpUINode);
    Need(missing, "coopUINode", coopUINode);
    Need(missing, "surrenderButon", surrenderButon);
}

void IngameView::ShowSurrender(bool show) {
    if (platform::Button* button = surrenderButon.Get()) button->gameObject().SetActive(show);
}

void IngameView::Surrender() {
    ConfirmationDialog::Show(kSurrenderDialog, [] {
        if (GameManager* manager = GameBroker::Manager()) manager->Surrender();
    });
}

}  // namespace gatehold
