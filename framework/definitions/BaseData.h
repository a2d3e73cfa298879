#pragma once
// Base of every authored record (definitions, details, reward bundles): an id and a name.
#include <cstdint>
#include <string>
#include <type_traits>

#include "platform/JsonTypes.h"

namespace gatehold {

// Records that keep a second, in-memory view of their saved lists rebuild it when the JSON reader
// has filled them and refill the saved lists before the JSON writer reads them; other visitors
// (the save-file codec) never carry these records.
template <class V>
inline constexpr bool kIsRecordReader = std::is_same_v<std::remove_cv_t<V>, platform::JsonReader>;
template <class V>
inline constexpr bool kIsRecordWriter = std::is_same_v<std::remove_cv_t<V>, platform::JsonWriter>;

class BaseData {
public:
    // Records read from an asset bring their own id; only a record named by the author draws one,
    // so loading an asset does not move the game's random stream.
    int32_t id = 0;
    // Compared exactly (case-sensitive) by every lookup by name.
    std::string name;

    BaseData() = default;
    explicit BaseData(std::string recordName);
    virtual ~BaseData() = default;
    BaseData(const BaseData&) = default;
    BaseData(BaseData&&) = default;
    BaseData& operator=(const BaseData&) = default;
    BaseData& operator=(BaseData&&) = default;

    virtual std::string ToString() const { return name; }

    // A fresh id: uniform over 0 <= id < 2147483647, from the default stream.
    static int32_t NewId();

    template <class V>
    void Visit(V& v) {
        v("id", id);
        v("name", name);
    }
};

}  // namespace gatehold
