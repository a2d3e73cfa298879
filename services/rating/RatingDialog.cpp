/*
 * Keeps one number, the current rating, in step with a row of star buttons and acts on it when the
 * rate button is pressed. Each showing selects the default star again, so a choice from an earlier
 * showing does not carry over. A press of the rate button opens the store page for a high enough
 * rating, then hides the dialog and saves the rated flag.
 */
#include "services/rating/RatingDialog.h"

#include <algorithm>

#include "framework/data/UserSaveData.h"
#include "platform/engine/GameObject.h"
#include "presentation/views/DialogManager.h"
#include "services/rating/GameRating.h"

namespace gatehold {

void RatingDialog::MissingParts(std::vector<std::string>& missing) const {
    Need(missing, "stars", stars);
    Need(missing, "rateButton", rateButton);
    // A star without its lit image could never show the rating it stands for.
    for (const auto& star : stars)
        if (star && star->gameObject().Children().empty()) {
            missing.emplace_back("stars (each star's first child, its lit image)");
            break;
        }
}

Dialog* RatingDialog::Show() {
    auto* manager = DialogManager::Ins();
    return manager ? manager->Show(kName) : nullptr;
}

void RatingDialog::OnCreated() {
    Dialog::OnCreated();
    platform::Ref<RatingDialog> self(this);
    for (size_t i = 0; i < stars.size(); ++i)
        if (stars[i]) stars[i]->onClick.Add([self, i] {
            if (self) self->OnStarClicked(static_cast<int32_t>(i));
        });
    if (rateButton) rateButton->onClick.Add([self] {
        if (self) self->DoRate();
    });
}

void RatingDialog::OnWillShow(const ViewParams& params) {
    Dialog::OnWillShow(params);
    OnStarClicked(kDefaultStar);
}

void RatingDialog::OnStarClicked(int32_t index) {
    if (stars.empty()) return;
    // With five stars, 7 becomes 4 and -2 becomes 0. The return on an empty list comes first
    // because an upper bound of -1 would lie below the lower one, which std::clamp does not allow.
    index = std::clamp<int32_t>(index, 0, static_cast<int32_t>(stars.size()) - 1);
    for (size_t i = 0; i < stars.size(); ++i) {
        if (!stars[i]) continue;
        const auto& children = stars[i]->gameObject().Children();
        // Index 2 lights stars 0, 1 and 2 and darkens the rest, for a rating of 3.
        if (!children.empty()) children.front()->SetActive(static_cast<int32_t>(i) <= index);
    }
    currentRating = index + 1;
}

void RatingDialog::DoRate() {
    if (!IsShown()) return;
    if (currentRating > kStorePageAbove) GameRating::Show();
    Hide();
    if (UserSaveData* save = UserSaveData::Ins()) {
        save->rated = true;
        save->dirty = true;
        save->Save();
    }
}

}  // namespace gatehold
