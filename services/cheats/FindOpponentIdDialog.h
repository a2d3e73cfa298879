#pragma once
// "FindOpponentId": a debug dialog starting a PVP match against one recorded match, named by
// its document id. The id is handed to the PVP search through GameBroker::OpponentId, which
// loads that record instead of asking the cloud for an opponent (only while cheats are on, and
// never in a release build).
#include "platform/engine/ObjectRef.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "presentation/views/Dialog.h"
#include "presentation/views/LayoutParts.h"

namespace gatehold {

class FindOpponentIdDialog : public Dialog, public LayoutParts {
    GATEHOLD_TYPE(FindOpponentIdDialog)
public:
    static constexpr const char* kName = "FindOpponentId";

    platform::ObjectRef<platform::InputField> inputField;
    platform::ObjectRef<platform::Button> playButton;

    template <class V>
    void Visit(V& v) {
        Dialog::Visit(v);
        v("inputField", inputField);
        v("playButton", playButton);
    }

    void MissingParts(std::vector<std::string>& missing) const override;

    // With an id typed: stores it as the opponent, starts a PVP match and hides the dialog.
    // With an empty field nothing happens. True when a match was asked for.
    bool PlayPvP();

    void OnWillShow(const ViewParams&) override {}

protected:
    void OnCreated() override;
};

}  // namespace gatehold
