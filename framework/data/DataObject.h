#pragma once
// Base of every user-side object made from a definition record (an owned item, a quest, a shop
// item): its own random id, the id of its detail and the detail itself, looked up once.
//
// Blocks hold these objects through pointers to their base class, so a subclass is saved with
// its class name: every concrete class puts GATEHOLD_SAVE_CLASS(ClassName) in a public section
// and its Visit calls DataObject::Visit after its own members.
#include <cstdint>
#include <limits>
#include <string>

#include "framework/data/SaveSerializer.h"
#include "platform/Random.h"

namespace gatehold {

template <class DetailConfig>
class DataObject : public SaveVisitable {
public:
    using DetailType = DetailConfig;

    ~DataObject() override = default;

    int32_t Id() const { return id; }
    int32_t DetailId() const { return detailId; }

    // The detail, looked up on first use and then kept for the life of the object even if the
    // definitions change later in the run; a lookup that finds nothing is tried again next time.
    const DetailConfig* Detail() const {
        if (!cachedDetail_) cachedDetail_ = GetDetail();
        return cachedDetail_;
    }

    // The detail's name; "" when the detail is gone.
    virtual std::string ToString() const {
        const DetailConfig* detail = Detail();
        return detail ? detail->name : std::string();
    }

    // A new random id and the detail's id. The cached detail is dropped, so that an object
    // given another detail never answers with the one it had before.
    virtual void Init(const DetailConfig& detail) {
        id = NewId();
        detailId = detail.id;
        cachedDetail_ = nullptr;
    }

    // The subclass finds its detail by detailId; none when there is no such detail.
    virtual const DetailConfig* GetDetail() const = 0;

    template <class V>
    void Visit(V& v) {
        v("id", id);
        v("detailId", detailId);
    }

protected:
    // For the save reader, which fills the members in.
    DataObject() = default;
    explicit DataObject(const DetailConfig& detail) : id(NewId()), detailId(detail.id) {}
    DataObject(const DataObject&) = default;
    DataObject& operator=(const DataObject&) = default;

    // Uniform over 0 <= id < 2147483647, from the game's one random stream.
    static int32_t NewId() { return platform::Random::Default().Range(0, std::numeric_limits<int32_t>::max()); }

    int32_t id = 0;
    int32_t detailId = 0;

private:
    mutable const DetailConfig* cachedDetail_ = nullptr;
};

}  // namespace gatehold
