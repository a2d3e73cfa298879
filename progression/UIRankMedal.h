#pragma once
// A rank's medal: the rank's icon, and of the level marks the one the rank's name numbers (the
// second digit of its first "D-D": "Iron 3-2" lights mark 2).
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ObjectRef.h"
#include "platform/ui/Image.h"

namespace gatehold {

class RankConfig;

class UIRankMedal : public platform::Component {
    GATEHOLD_TYPE(UIRankMedal)
public:
    platform::ObjectRef<platform::Image> icon;
    std::vector<platform::ObjectRef<platform::GameObject>> levels;

    template <class V>
    void Visit(V& v) {
        v("icon", icon);
        v("levels", levels);
    }

    // Nothing for none.
    void SetRank(const RankConfig* rank);
    // The mark a rank name lights, counted from 1; 0 when the name has no "D-D".
    static int LevelOf(const std::string& rankName);
};

}  // namespace gatehold
