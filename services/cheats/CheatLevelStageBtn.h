#pragma once
// A cheat button setting the player's level and stage from two text fields. Both fields are
// read before either value is applied: a field that is not a whole number from 1 up refuses the
// whole action, so a bad stage never leaves a new level behind. A level given alone sets the
// stage to 1; a stage given alone leaves the level.
#include <cstdint>
#include <limits>
#include <string>

#include "platform/Event.h"
#include "platform/engine/Component.h"
#include "platform/engine/ObjectRef.h"
#include "platform/ui/InputField.h"

namespace gatehold {

class CheatLevelStageBtn : public platform::Component {
    GATEHOLD_TYPE(CheatLevelStageBtn)
public:
    // The range of both values: the first level (stage) is 1.
    static constexpr int32_t kMin = 1;
    static constexpr int32_t kMax = std::numeric_limits<int32_t>::max();

    platform::ObjectRef<platform::InputField> levelInputField;
    platform::ObjectRef<platform::InputField> stagelInputField;
    // Raised after the values were applied.
    platform::Event<> onApply;

    template <class V>
    void Visit(V& v) {
        v("levelInputField", levelInputField);
        v("stagelInputField", stagelInputField);
    }

    // True when the values were applied (and saved), false when a field refused them or both
    // were empty.
    bool CheatLevel();

protected:
    void OnCreated() override;
};

}  // namespace gatehold
