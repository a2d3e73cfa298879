#pragma once
// "RankUpdate": the new rank beside the last one, as a promotion or a demotion.
//
// A stat whose rank has no row in the table (a table that lost a row, a save from another
// table) still shows what is known: the medals of a missing row are hidden, those of the other
// row shown, and neither the promotion nor the demotion node is, since without both rows the
// direction is unknown. With no row at all there is nothing to show and the dialog stays shut.
#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/ObjectRef.h"
#include "presentation/views/Dialog.h"
#include "presentation/views/LayoutParts.h"
#include "progression/UIRankMedal.h"

namespace gatehold {

class RankConfig;

class RankUpdateDialog : public Dialog, public LayoutParts {
    GATEHOLD_TYPE(RankUpdateDialog)
public:
    static constexpr const char* kName = "RankUpdate";

    platform::ObjectRef<platform::GameObject> promotedNode;
    platform::ObjectRef<UIRankMedal> promoteNewRankMedal;
    platform::ObjectRef<UIRankMedal> promoteOldRankMedal;
    platform::ObjectRef<platform::GameObject> demotedNode;
    platform::ObjectRef<UIRankMedal> demoteNewRankMedal;
    platform::ObjectRef<UIRankMedal> demoteOldRankMedal;

    template <class V>
    void Visit(V& v) {
        Dialog::Visit(v);
        v("promotedNode", promotedNode);
        v("promoteNewRankMedal", promoteNewRankMedal);
        v("promoteOldRankMedal", promoteOldRankMedal);
        v("demotedNode", demotedNode);
        v("demoteNewRankMedal", demoteNewRankMedal);
        v("demoteOldRankMedal", demoteOldRankMedal);
    }

    // Opens the dialog with the two rows, the new one first; none when no dialog was shown
    // (also when both rows are none).
    static RankUpdateDialog* Show(const RankConfig* newRank, const RankConfig* oldRank);
    // The same with the rows of the "Rank" and "Last Rank" stats, either of which may be none.
    static RankUpdateDialog* ShowCurrent();

    // The parameters are the new row and the old row (each may be none).
    void OnWillShow(const ViewParams& params) override;

    void MissingParts(std::vector<std::string>& missing) const override;
};

}  // namespace gatehold
