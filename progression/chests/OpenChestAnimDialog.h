#pragma once
// "OpenChestAnim": the opening of a chest, with the chest's own closed and open pictures (the
// default pair for a chest the layout has none for). The chest shows closed, opens after
// `openDelay` seconds and the dialog closes itself after `duration` seconds, or at once when its
// "Open" control is tapped; whoever opened it continues through onClosed.
#include <string>
#include <vector>

#include "platform/engine/DelayedCall.h"
#include "platform/engine/ObjectRef.h"
#include "platform/ui/Image.h"
#include "presentation/views/Dialog.h"
#include "presentation/views/LayoutParts.h"
#include "progression/chests/ChestAnimConfig.h"

namespace gatehold {

class ChestAsset;
class ChestDetail;

class OpenChestAnimDialog : public Dialog, public LayoutParts {
    GATEHOLD_TYPE(OpenChestAnimDialog)
public:
    static constexpr const char* kName = "OpenChestAnim";

    platform::ObjectRef<platform::Image> chestClose;
    platform::ObjectRef<platform::Image> chestOpen;
    SpriteRef defaultChestClose;
    SpriteRef defaultChestOpen;
    std::vector<ChestAnimConfig> chestAnims;
    // Real seconds from the show: the chest opens, then the opening is over.
    float openDelay = 0.5f;
    float duration = 1.5f;

    template <class V>
    void Visit(V& v) {
        Dialog::Visit(v);
        v("chestClose", chestClose);
        v("chestOpen", chestOpen);
        v("defaultChestClose", defaultChestClose.path);
        v("defaultChestOpen", defaultChestOpen.path);
        v("chestAnims", chestAnims);
        v("openDelay", openDelay);
        v("duration", duration);
    }

    // Shows the opening of the chest; none when the dialog manager shows nothing.
    static OpenChestAnimDialog* Show(const ChestDetail& chestDetail);
    // Ends the opening: hides the dialog (nothing when it is not showing).
    void Close();

    // The first pictures for that chest; none when the layout has none.
    const ChestAnimConfig* FindConfig(int32_t chestId) const;
    // The chest shown now (the parameter of the last show).
    int32_t ChestId() const { return chestId_; }

    // The parameter is the chest id.
    void OnWillShow(const ViewParams& params) override;
    void OnWillHide() override;
    void MissingParts(std::vector<std::string>& missing) const override;
    // One line per picture row naming no chest of `chests`.
    std::vector<std::string> UnknownChests(const ChestAsset& chests) const;

protected:
    void OnCreated() override;

private:
    void ShowOpen();

    int32_t chestId_ = 0;
    platform::Executer executer_;
};

}  // namespace gatehold
