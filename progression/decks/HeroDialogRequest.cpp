/*
 * Passes a hero and its fragment, in that order, to the dialog manager; without a manager the
 * request is dropped.
 */
#include "progression/decks/HeroDialogRequest.h"

#include "framework/items/CardFragment.h"
#include "framework/items/Hero.h"
#include "presentation/views/DialogManager.h"

namespace gatehold::HeroDialogRequest {

void Show(Hero* hero, CardFragment* fragment) {
    if (DialogManager* dialogs = DialogManager::Ins()) dialogs->ShowWithParams(kDialog, {hero, fragment});
}

}  // namespace gatehold::HeroDialogRequest
