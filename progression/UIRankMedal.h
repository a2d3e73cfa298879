#pragma once
// A rank's medal: the rank's icon, and of the level marks the one the rank's name numbers (the
// digit after the dash of its first "D-D": "Iron 3-2" lights mark 2).
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ObjectRef.h"
#include "platform/ui/Image.h"
#include "presentation/views/LayoutParts.h"

namespace gatehold {

class RankConfig;

class UIRankMedal : public platform::Component, public LayoutParts {
    GATEHOLD_TYPE(UIRankMedal)
public:
    platform::ObjectRef<platform::Image> icon;
    std::vector<platform::ObjectRef<platform::GameObject>> levels;

    template <class V>
    void Visit(V& v) {
        v("icon", icon);
        v("levels", levels);
    }

    // None shows no medal at all: the icon is switched off and every mark hidden, so nothing of
    // an earlier rank stays on screen. A row switches the icon back on.
    void SetRank(const RankConfig* rank);

    // The tier and the level a rank name holds: the two single digits around the dash of the
    // first digit-dash-digit in it, so "10-12" reads tier 0, level 1. Both 0 without one.
    struct Parsed {
        int tier = 0;
        int level = 0;
    };
    static Parsed Parse(const std::string& rankName);
    // The mark a rank name lights, counted from 1; 0 when the name has no "D-D".
    static int LevelOf(const std::string& rankName) { return Parse(rankName).level; }

    void MissingParts(std::vector<std::string>& missing) const override;
};

}  // namespace gatehold
