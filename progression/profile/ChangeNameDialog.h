#pragma once
// "ChangeName": a new name for diamonds. The typed name keeps the name rule of the first one
// (PlayerNameRule) or confirm stays off; the price (GameConfig::changeNamePrice) shows in white or
// red as the balance, followed while the dialog shows, covers it or not. With the diamonds the
// name and the payment are one write; short of them the package offer opens for what is missing
// and the dialog stays. Reward fly-ins may play while it shows.
#include <cstdint>
#include <string>
#include <vector>

#include "framework/data/IObserver.h"
#include "platform/engine/ObjectRef.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "presentation/views/Dialog.h"
#include "presentation/views/LayoutParts.h"
#include "presentation/widgets/BlockSubscription.h"
#include "presentation/widgets/EventHook.h"
#include "presentation/widgets/UIPrice.h"

namespace gatehold {

class ChangeNameDialog : public Dialog, public LayoutParts, public IObserver {
    GATEHOLD_TYPE(ChangeNameDialog)
public:
    static constexpr const char* kName = "ChangeName";

    platform::ObjectRef<platform::InputField> inputField;
    platform::ObjectRef<platform::Button> confirmButton;
    // In the diamonds' currency, as the layout names it.
    platform::ObjectRef<UIPrice> uiPrice;
    // The text typed last.
    std::string playerName;

    template <class V>
    void Visit(V& v) {
        Dialog::Visit(v);
        v("inputField", inputField);
        v("confirmButton", confirmButton);
        v("uiPrice", uiPrice);
    }

    // Opens the dialog; none when no dialog was shown.
    static ChangeNameDialog* Show();
    // The price of a new name in diamonds; a negative setting (refused by the content check)
    // reads as 0, never as a payment to the player.
    static int32_t Price();

    void MissingParts(std::vector<std::string>& missing) const override;

    // Stores the text and turns confirm on or off by it.
    void OnInputValueChanged(const std::string& value);
    // With the diamonds: the name taken (the stats block and the cloud document) and the price
    // spent, in one write, then the dialog closes at once. Short: the package offer for the
    // missing diamonds, the dialog left open. Nothing while not shown or the name cannot be taken.
    void OnConfirmClicked();
    // Sets the price again (the diamonds changed).
    void OnNotify(IObservable* data, const Scopes& scopes) override;

    void OnWillShow(const ViewParams& params) override;
    void OnWillHide() override;

protected:
    void OnCreated() override;
    void OnDestroy() override;

private:
    EventHook<&platform::InputField::onValueChanged> input_;
    EventHook<&platform::Button::onClick> confirm_;
    BlockSubscription currency_;
    // A fly-in flag pushed by this showing, popped once by its hide.
    bool animFlagPushed_ = false;
};

}  // namespace gatehold
