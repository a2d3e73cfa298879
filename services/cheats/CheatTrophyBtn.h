#pragma once
// A cheat button setting the player's trophies from a text field: "Trophy" becomes the number
// and "Max Trophy" the larger of itself and the number, in one write. The field is cleared
// after. Text that is not a whole number from 0 up changes nothing. The rank stats are left
// alone: they move only with match results.
#include <cstdint>
#include <limits>

#include "platform/engine/ObjectRef.h"
#include "platform/ui/InputField.h"
#include "services/cheats/CheatBtn.h"

namespace gatehold {

class CheatTrophyBtn : public CheatBtn {
    GATEHOLD_TYPE(CheatTrophyBtn)
public:
    static constexpr int32_t kMin = 0;
    static constexpr int32_t kMax = std::numeric_limits<int32_t>::max();

    platform::ObjectRef<platform::InputField> inputField;

    template <class V>
    void Visit(V& v) {
        v("inputField", inputField);
    }

    // True when the trophies were set.
    bool OnClicked();

protected:
    void OnCreated() override;
};

}  // namespace gatehold
