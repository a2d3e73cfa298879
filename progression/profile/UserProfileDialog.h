#pragma once
// "UserProfile": the player's figures (ProfileFigures) as it opens, the price of a new name in
// white while the diamonds cover it and in red while not (following the balance while the
// dialog shows), a control that opens the rename dialog and one that opens the VIP membership.
#include <string>
#include <vector>

#include "framework/data/IObserver.h"
#include "platform/engine/ObjectRef.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "presentation/views/Dialog.h"
#include "presentation/views/LayoutParts.h"
#include "presentation/widgets/BlockSubscription.h"
#include "presentation/widgets/EventHook.h"

namespace gatehold {

class UserProfileDialog : public Dialog, public LayoutParts, public IObserver {
    GATEHOLD_TYPE(UserProfileDialog)
public:
    static constexpr const char* kName = "UserProfile";

    platform::ObjectRef<platform::Text> winText;
    platform::ObjectRef<platform::Text> loseText;
    platform::ObjectRef<platform::Text> winRateText;
    platform::ObjectRef<platform::Text> maxTrophyText;
    platform::ObjectRef<platform::Text> maxCoopWaveText;
    // The heroes owned, "3/14".
    platform::ObjectRef<platform::Text> monsterText;
    platform::ObjectRef<platform::Button> changeNameButton;
    platform::ObjectRef<platform::Button> vipButton;
    // The rename price.
    platform::ObjectRef<platform::Text> priceText;

    template <class V>
    void Visit(V& v) {
        Dialog::Visit(v);
        v("winText", winText);
        v("loseText", loseText);
        v("winRateText", winRateText);
        v("maxTrophyText", maxTrophyText);
        v("maxCoopWaveText", maxCoopWaveText);
        v("monsterText", monsterText);
        v("changeNameButton", changeNameButton);
        v("vipButton", vipButton);
        v("priceText", priceText);
    }

    // Opens the dialog; none when no dialog was shown.
    static UserProfileDialog* Show();

    void MissingParts(std::vector<std::string>& missing) const override;

    // The rename dialog.
    void OnChangeNameClicked();
    // The VIP membership.
    void OnVipClicked();

    // Shows the price's colour again (the diamonds changed).
    void OnNotify(IObservable* data, const Scopes& scopes) override;

    void OnWillShow(const ViewParams& params) override;
    void OnWillHide() override;

protected:
    void OnCreated() override;
    void OnDestroy() override;

private:
    void ShowPrice();

    EventHook<&platform::Button::onClick> changeNameClick_;
    EventHook<&platform::Button::onClick> vipClick_;
    BlockSubscription cash_;
};

}  // namespace gatehold
