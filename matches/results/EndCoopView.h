#pragma once
// "EndCoop", the results of a Coop match. A Coop match has no winner: the view counts up the card
// points the pair earned and the wave it reached, and everything the match earned is settled the
// moment it shows, in one write: the card points, the best wave, one more Coop search since the
// last rewarded video, and the best wave mirrored to the cloud document. The next button shows
// once the count-up has ended and returns to the main view.
//
// Each showing settles once: showing the view again before it was hidden (the application
// brought back) replays the count-up and pays nothing more.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/engine/ObjectRef.h"
#include "platform/engine/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "presentation/views/LayoutParts.h"
#include "presentation/views/View.h"

namespace gatehold {

class EndCoopView : public View, public LayoutParts {
    GATEHOLD_TYPE(EndCoopView)
public:
    static constexpr const char* kName = "EndCoop";
    // The view the next button returns to.
    static constexpr const char* kNextView = "Main";
    // Game seconds the two counts take.
    static constexpr double kCountSeconds = 2;
    // The texts of the two counts and the names of their parameters.
    static constexpr const char* kCardsTerm = "TXT_ENDCOOP_CARDS";
    static constexpr const char* kCardsParam = "cards";
    static constexpr const char* kWaveTerm = "TXT_ENDCOOP_WAVE";
    static constexpr const char* kWaveParam = "wave";

    platform::ObjectRef<platform::Text> waveText;
    platform::ObjectRef<platform::Text> cardText;
    platform::ObjectRef<platform::Button> nextButton;
    platform::ObjectRef<platform::AudioSource> winSfx;

    template <class V>
    void Visit(V& v) {
        View::Visit(v);
        v("waveText", waveText);
        v("cardText", cardText);
        v("nextButton", nextButton);
        v("winSfx", winSfx);
    }

    // Opens the view for a match that earned `cardPoint` card points and reached `wave`.
    static EndCoopView* Show(int32_t cardPoint, int32_t wave);

    void MissingParts(std::vector<std::string>& missing) const override;

    // The parameters: the card points earned and the wave reached (32-bit integers).
    void OnWillShow(const ViewParams& params) override;
    void OnWillHide() override;

    // The next button: the main view.
    void Continue();

    // The match shown.
    int32_t CardPoint() const { return cardPoint_; }
    int32_t Wave() const { return wave_; }
    // Whether the count-up has come to the next button.
    bool NextShown() const { return nextShown_; }
    // Whether this showing has settled the match.
    bool Settled() const { return settled_; }

private:
    // Pays the card points and counts the match, in one write.
    void Settle();
    void StartCount();
    void ShowNextButton();
    void StopCount();

    int32_t cardPoint_ = 0;
    int32_t wave_ = 0;
    bool settled_ = false;
    bool nextShown_ = false;
    std::vector<platform::Tween::Ptr> tweens_;
};

}  // namespace gatehold
