#pragma once
// Base of every authored record (definitions, details, reward bundles): an id and a name.
#include <concepts>
#include <cstdint>
#include <string>
#include <type_traits>

#include "platform/JsonVisit.h"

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

// A copy of the record through its saved fields (so a record's in-memory views are rebuilt in
// the copy and it shares no list with the source), of the same class, with a fresh id.
// Writing runs the source's before-write step, as every write does.
template <class T>
    requires std::derived_from<T, BaseData> && std::default_initializable<T>
T Clone(const T& source) {
    const nlohmann::json saved = platform::WriteJson(source);
    T copy;
    platform::ReadJson(saved, copy, "clone of \"" + source.name + "\"");
    copy.id = BaseData::NewId();
    return copy;
}

}  // namespace gatehold
