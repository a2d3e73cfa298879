#pragma once
// Base of every saved user-side group (a quest group with its refresh time, a shop with its next
// rotation): the id of its group detail and the group detail itself, looked up once.
#include <cstdint>

namespace gatehold {

template <class GroupDetail>
class GroupObject {
public:
    using GroupDetailType = GroupDetail;

    virtual ~GroupObject() = default;

    int32_t GroupId() const { return groupId; }

    // Looked up on first use and then kept; a lookup that finds nothing is tried again next time.
    const GroupDetail* Detail() const {
        if (!cachedDetail_) cachedDetail_ = GetDetail();
        return cachedDetail_;
    }

    // The subclass finds its group detail by groupId; none when there is no such group.
    virtual const GroupDetail* GetDetail() const = 0;

    template <class V>
    void Visit(V& v) {
        v("groupId", groupId);
    }

protected:
    // For the save reader, which fills the members in.
    GroupObject() = default;
    explicit GroupObject(const GroupDetail& groupDetail) : groupId(groupDetail.id) {}
    GroupObject(const GroupObject&) = default;
    GroupObject& operator=(const GroupObject&) = default;

    int32_t groupId = 0;

private:
    mutable const GroupDetail* cachedDetail_ = nullptr;
};

}  // namespace gatehold
