#pragma once
// An achievement group named by its id, as settings name one (the trophy road, the sign-in step's
// trophy-road group, a badge).
#include <cstdint>
#include <string>

namespace gatehold {

struct AchievementGroupId {
    int32_t groupId = -1;

    AchievementGroupId() = default;
    AchievementGroupId(int32_t id) : groupId(id) {}  // NOLINT: converts both ways on purpose
    operator int32_t() const { return groupId; }     // NOLINT

    std::string ToString() const { return std::to_string(groupId); }

    template <class V>
    void Visit(V& v) {
        v("groupId", groupId);
    }
};

}  // namespace gatehold
