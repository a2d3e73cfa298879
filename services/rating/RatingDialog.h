#pragma once
// "Rating": asks the player to rate the game with one to five stars. It opens with every star
// lit. Rating with four stars or more opens the store page; any rating ends the prompts for
// good. Closing the dialog any other way leaves the player unrated, so the prompt comes back
// after five more match end screens.
#include <cstdint>
#include <vector>

#include "platform/engine/ObjectRef.h"
#include "platform/ui/Button.h"
#include "presentation/views/Dialog.h"
#include "presentation/views/LayoutParts.h"

namespace gatehold {

class RatingDialog : public Dialog, public LayoutParts {
    GATEHOLD_TYPE(RatingDialog)
public:
    static constexpr const char* kName = "Rating";
    // The star selected when the dialog is about to show (0-based): the fifth.
    static constexpr int32_t kDefaultStar = 4;
    // Ratings above this open the store page.
    static constexpr int32_t kStorePageAbove = 3;

    // The star buttons, in order; each button's first child is its lit image.
    std::vector<platform::ObjectRef<platform::Button>> stars;
    platform::ObjectRef<platform::Button> rateButton;
    // 1 to the number of stars.
    int32_t currentRating = kDefaultStar + 1;

    template <class V>
    void Visit(V& v) {
        Dialog::Visit(v);
        v("stars", stars);
        v("rateButton", rateButton);
    }

    void MissingParts(std::vector<std::string>& missing) const override;

    // Opens "Rating"; none when no dialog was shown.
    static Dialog* Show();

    // Lights the stars up to `index` (0-based) and rates index + 1; an index past the last star
    // selects the last one, a negative one the first.
    void OnStarClicked(int32_t index);
    // Opens the store page for a rating above 3, hides the dialog and records that the player
    // rated.
    void DoRate();

    void OnWillShow(const ViewParams& params) override;

protected:
    void OnCreated() override;
};

}  // namespace gatehold
