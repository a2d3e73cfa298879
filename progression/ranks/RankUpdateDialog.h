#pragma once
// "RankUpdate": the new rank beside the last one, as a promotion or a demotion.
#include "presentation/views/Dialog.h"

namespace gatehold {

class RankConfig;

class RankUpdateDialog : public Dialog {
    GATEHOLD_TYPE(RankUpdateDialog)
public:
    static constexpr const char* kName = "RankUpdate";

    template <class V>
    void Visit(V& v) {
        Dialog::Visit(v);
    }

    // Opens the dialog with the two rows, the new one first; none when no dialog was shown.
    static RankUpdateDialog* Show(const RankConfig* newRank, const RankConfig* oldRank);
    // The same with the rows of the "Rank" and "Last Rank" stats.
    static RankUpdateDialog* ShowCurrent();

    void OnWillShow(const ViewParams& params) override;
};

}  // namespace gatehold
