#pragma once
// Reading and writing plain JSON (config files, scene values, cloud documents) through a
// class's one member list: `template <class V> void Visit(V& v) { v("uid", uid); ... }`.
// Reading is strict: a mistyped value, an out-of-range number or an unknown member is an error
// that names where it is (file, record and member), and members missing from the JSON keep their
// defaults. A collecting read (given a JsonReadErrors) notes each fault and goes on, so that a
// checker can list every fault of a file where a load stops at the first.
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/JsonTypes.h"
#include "platform/Math.h"

namespace gatehold::platform {

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};
template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};
template <class T>
struct IsStringMap : std::false_type {};
template <class T>
struct IsStringMap<std::map<std::string, T>> : std::true_type {};

// The faults a collecting read met, each naming where it is, in the order the read met them: a
// record's members in its member list's order, then its unknown members.
using JsonReadErrors = std::vector<std::string>;

template <class T>
void ReadJsonValue(const nlohmann::json& j, T& out, const std::string& where, JsonReadErrors* errors = nullptr);

// One member, element or whole record of a read. Without `errors` a fault ends the read; with it
// the fault is noted and the read goes on. Each kind of value read here faults before it changes
// `out`, so a member that faults keeps its default.
template <class T>
void ReadJsonPart(const nlohmann::json& j, T& out, const std::string& where, JsonReadErrors* errors) {
    if (!errors) return ReadJsonValue(j, out, where);
    try {
        ReadJsonValue(j, out, where, errors);
    } catch (const JsonReadError& e) {
        errors->push_back(e.what());
    }
}

// A record's values as its member list visits them, kept by value in member order, so that a
// reader can hand exactly those values to another record of the same type without any JSON: a
// prefab built once from its data is built again from the values its components were given.
class ValueTape {
public:
    // Visits a record's members and keeps each value; a member that cannot be copied makes the
    // tape unusable.
    template <class T>
    void operator()(const char* /*key*/, T& field) {
        using U = std::remove_cv_t<T>;
        if constexpr (std::is_copy_constructible_v<U> && std::is_copy_assignable_v<U>)
            items_.push_back(std::make_unique<Item<U>>(field));
        else
            usable_ = false;
    }
    bool Usable() const { return usable_; }
    size_t Size() const { return items_.size(); }
    // The value kept at `index` into `out`; throws std::logic_error when the member list asks for
    // something else than it gave (a list whose members depend on outside state).
    template <class T>
    void Take(size_t index, T& out) const {
        using U = std::remove_cv_t<T>;
        const auto* item = index < items_.size() ? dynamic_cast<const Item<U>*>(items_[index].get()) : nullptr;
        if (!item) throw std::logic_error("ValueTape: the member list did not visit what it was recorded with");
        if constexpr (std::is_copy_assignable_v<U>) out = item->value;
    }

private:
    struct ItemBase {
        virtual ~ItemBase() = default;
    };
    template <class U>
    struct Item final : ItemBase {
        explicit Item(const U& v) : value(v) {}
        U value;
    };
    std::vector<std::unique_ptr<ItemBase>> items_;
    bool usable_ = true;
};

class JsonReader {
public:
    JsonReader(const nlohmann::json& object, std::string where, bool strict = true, JsonReadErrors* errors = nullptr)
        : object_(object), where_(std::move(where)), strict_(strict), errors_(errors) {
        if (!object_.is_object()) throw JsonReadError(where_ + ": expected an object");
    }
    // Reads the values of a tape instead, in the order they were kept: the member lists' reading
    // steps (checks, values worked out from what was read) run as for JSON.
    explicit JsonReader(const ValueTape& tape) : object_(EmptyObject()), strict_(false), errors_(nullptr), tape_(&tape) {}
    template <class T>
    void operator()(const char* key, T& field) {
        if (tape_) {
            tape_->Take(next_++, field);
            return;
        }
        seen_.insert(key);
        if (skipped_ && std::string_view(key) == skipped_) return;
        auto it = object_.find(key);
        if (it == object_.end() || it->is_null()) return;
        ReadJsonPart(*it, field, where_ + "." + key, errors_);
    }
    // A member the record does not declare but that is allowed here (a component entry's "type").
    void Ignore(const char* key) { seen_.insert(key); }
    // A member that is there but means something else here: no field reads it (a component entry
    // that names its type in "type" leaves a member of that name at its default).
    void Skip(const char* key) {
        Ignore(key);
        skipped_ = key;
    }
    // Unknown members are reported once every known one has been read; a tape read checks that
    // the member list took every value it holds.
    void Finish() const {
        if (tape_ && next_ != tape_->Size()) throw std::logic_error("ValueTape: the member list did not visit what it was recorded with");
        if (!strict_) return;
        for (auto it = object_.begin(); it != object_.end(); ++it) {
            if (seen_.count(it.key()) || it.key() == "$type") continue;
            JsonReadError unknown(where_ + "." + it.key() + ": unknown member");
            if (!errors_) throw unknown;
            errors_->push_back(unknown.what());
        }
    }

private:
    static const nlohmann::json& EmptyObject() {
        static const nlohmann::json empty = nlohmann::json::object();
        return empty;
    }
    const nlohmann::json& object_;
    std::string where_;
    bool strict_;
    JsonReadErrors* errors_;
    const char* skipped_ = nullptr;
    std::set<std::string> seen_;
    const ValueTape* tape_ = nullptr;
    size_t next_ = 0;
};

class JsonWriter {
public:
    template <class T>
    void operator()(const char* key, const T& field);
    nlohmann::json& Result() { return out_; }

private:
    nlohmann::json out_ = nlohmann::json::object();
};

template <class T>
nlohmann::json WriteJsonValue(const T& v);

template <class T>
void ReadJsonValue(const nlohmann::json& j, T& out, const std::string& where, JsonReadErrors* errors) {
    using U = std::remove_cv_t<T>;
    if constexpr (std::is_same_v<U, bool>) {
        if (!j.is_boolean()) throw JsonReadError(where + ": expected true or false");
        out = j.get<bool>();
    } else if constexpr (std::is_integral_v<U>) {
        if (!j.is_number_integer()) {
            if (j.is_number_float()) {
                double d = j.get<double>();
                if (std::floor(d) != d) throw JsonReadError(where + ": expected a whole number");
                // Bounds as powers of two, which a double holds exactly; the largest 64-bit value
                // does not fit one and would round up to a bound that is out of range.
                const double upper = std::ldexp(1.0, std::numeric_limits<U>::digits);
                const double lower = std::is_signed_v<U> ? -upper : 0.0;
                if (d < lower || d >= upper) throw JsonReadError(where + ": number out of range");
                out = static_cast<U>(d);
                return;
            }
            throw JsonReadError(where + ": expected a whole number");
        }
        if (j.is_number_unsigned()) {
            auto v = j.get<uint64_t>();
            if (v > static_cast<uint64_t>(std::numeric_limits<U>::max())) throw JsonReadError(where + ": number out of range");
            out = static_cast<U>(v);
        } else {
            auto v = j.get<int64_t>();
            if constexpr (std::is_unsigned_v<U>) {
                if (v < 0) throw JsonReadError(where + ": number out of range");
                if (static_cast<uint64_t>(v) > static_cast<uint64_t>(std::numeric_limits<U>::max()))
                    throw JsonReadError(where + ": number out of range");
            } else {
                if (v < static_cast<int64_t>(std::numeric_limits<U>::min()) ||
                    v > static_cast<int64_t>(std::numeric_limits<U>::max()))
                    throw JsonReadError(where + ": number out of range");
            }
            out = static_cast<U>(v);
        }
    } else if constexpr (std::is_floating_point_v<U>) {
        if (!j.is_number()) throw JsonReadError(where + ": expected a number");
        const double d = j.get<double>();
        if constexpr (sizeof(U) < sizeof(double)) {
            if (std::fabs(d) > static_cast<double>(std::numeric_limits<U>::max()))
                throw JsonReadError(where + ": number out of range");
        }
        out = static_cast<U>(d);
    } else if constexpr (std::is_same_v<U, std::string>) {
        if (!j.is_string()) throw JsonReadError(where + ": expected text");
        out = j.get<std::string>();
    } else if constexpr (std::is_enum_v<U>) {
        if constexpr (EnumNames<U>::kNamed) {
            if (j.is_string()) {
                auto name = j.get<std::string>();
                for (auto& [value, text] : EnumNames<U>::kValues)
                    if (name == text) {
                        out = value;
                        return;
                    }
                throw JsonReadError(where + ": unknown value \"" + name + "\"");
            }
        }
        using I = std::underlying_type_t<U>;
        I raw{};
        ReadJsonValue(j, raw, where);
        out = static_cast<U>(raw);
    } else if constexpr (IsVector<U>::value) {
        if (!j.is_array()) throw JsonReadError(where + ": expected a list");
        out.clear();
        out.reserve(j.size());
        for (size_t i = 0; i < j.size(); ++i) {
            typename U::value_type item{};
            ReadJsonPart(j[i], item, where + "[" + std::to_string(i) + "]", errors);
            out.push_back(std::move(item));
        }
    } else if constexpr (IsOptional<U>::value) {
        if (j.is_null()) {
            out.reset();
            return;
        }
        typename U::value_type item{};
        ReadJsonValue(j, item, where, errors);
        out = std::move(item);
    } else if constexpr (IsStringMap<U>::value) {
        if (!j.is_object()) throw JsonReadError(where + ": expected an object");
        out.clear();
        for (auto it = j.begin(); it != j.end(); ++it) {
            typename U::mapped_type item{};
            ReadJsonPart(*it, item, where + "." + it.key(), errors);
            out.emplace(it.key(), std::move(item));
        }
    } else if constexpr (std::is_same_v<U, Vector2>) {
        std::array<float, 2> a{};
        ReadJsonValue(j, a, where);
        out = {a[0], a[1]};
    } else if constexpr (std::is_same_v<U, Vector3>) {
        std::array<float, 3> a{};
        ReadJsonValue(j, a, where);
        out = {a[0], a[1], a[2]};
    } else if constexpr (std::is_same_v<U, Color>) {
        if (!j.is_array() || (j.size() != 3 && j.size() != 4)) throw JsonReadError(where + ": expected [r, g, b] or [r, g, b, a]");
        float c[4] = {1, 1, 1, 1};
        for (size_t i = 0; i < j.size(); ++i) ReadJsonValue(j[i], c[i], where + "[" + std::to_string(i) + "]");
        out = {c[0], c[1], c[2], c[3]};
    } else if constexpr (std::is_same_v<U, std::array<float, 2>> || std::is_same_v<U, std::array<float, 3>>) {
        if (!j.is_array() || j.size() != out.size())
            throw JsonReadError(where + ": expected a list of " + std::to_string(out.size()) + " numbers");
        U read{};
        for (size_t i = 0; i < read.size(); ++i) ReadJsonValue(j[i], read[i], where + "[" + std::to_string(i) + "]");
        out = read;
    } else if constexpr (std::is_same_v<U, nlohmann::json>) {
        out = j;
    } else if constexpr (requires { out.ReadJson(j, where); }) {
        // A value type that reads itself (an object reference of a layout, for one).
        out.ReadJson(j, where);
    } else {
        JsonReader reader(j, where, true, errors);
        out.Visit(reader);
        reader.Finish();
    }
}

template <class T>
nlohmann::json WriteJsonValue(const T& v) {
    using U = std::remove_cv_t<T>;
    if constexpr (std::is_same_v<U, bool> || std::is_arithmetic_v<U> || std::is_same_v<U, std::string>) {
        return nlohmann::json(v);
    } else if constexpr (std::is_enum_v<U>) {
        if constexpr (EnumNames<U>::kNamed) {
            for (auto& [value, text] : EnumNames<U>::kValues)
                if (value == v) return nlohmann::json(std::string(text));
        }
        return nlohmann::json(static_cast<std::underlying_type_t<U>>(v));
    } else if constexpr (IsVector<U>::value) {
        auto a = nlohmann::json::array();
        for (const auto& item : v) a.push_back(WriteJsonValue(item));
        return a;
    } else if constexpr (IsOptional<U>::value) {
        return v ? WriteJsonValue(*v) : nlohmann::json();
    } else if constexpr (IsStringMap<U>::value) {
        auto o = nlohmann::json::object();
        for (auto& [k, item] : v) o[k] = WriteJsonValue(item);
        return o;
    } else if constexpr (std::is_same_v<U, Vector2>) {
        return nlohmann::json::array({v.x, v.y});
    } else if constexpr (std::is_same_v<U, Vector3>) {
        return nlohmann::json::array({v.x, v.y, v.z});
    } else if constexpr (std::is_same_v<U, Color>) {
        return nlohmann::json::array({v.r, v.g, v.b, v.a});
    } else if constexpr (std::is_same_v<U, nlohmann::json>) {
        return v;
    } else if constexpr (requires { v.WriteJson(); }) {
        return v.WriteJson();
    } else {
        JsonWriter w;
        const_cast<U&>(v).Visit(w);
        return w.Result();
    }
}

template <class T>
void JsonWriter::operator()(const char* key, const T& field) {
    out_[key] = WriteJsonValue(field);
}

// Entries of a list of mixed types (a layout's components, a state's behaviours) name their type
// in "$type", which no member can be called. An entry without "$type" names it in "type", as the
// first layouts did; such an entry cannot give a member called "type" the type's own name.
inline constexpr const char* kEntryTypeKey = "$type";
// The type an entry names, or none when it is not an object naming one in text.
inline std::optional<std::string> EntryTypeName(const nlohmann::json& entry) {
    if (!entry.is_object()) return std::nullopt;
    auto it = entry.find(kEntryTypeKey);
    if (it == entry.end()) it = entry.find("type");
    if (it == entry.end() || !it->is_string()) return std::nullopt;
    return it->get<std::string>();
}
// The member of `entry` that names the type `typeName`: "$type", else "type" when it holds that
// name; none when "type" holds something else (then it is one of the values).
inline const char* EntryTypeMember(const nlohmann::json& entry, std::string_view typeName) {
    if (!entry.is_object()) return nullptr;
    if (entry.contains(kEntryTypeKey)) return kEntryTypeKey;
    auto it = entry.find("type");
    return it != entry.end() && it->is_string() && it->get_ref<const std::string&>() == typeName ? "type" : nullptr;
}
// Hands a typed entry's values to `target`: its member list reads them, the member naming the type
// aside; a type without a member list takes none.
template <class T>
void ReadEntryValues(T& target, const nlohmann::json& entry, const std::string& where) {
    std::string_view typeName;
    if constexpr (requires { T::kTypeName; }) typeName = T::kTypeName;
    const char* typeMember = EntryTypeMember(entry, typeName);
    if constexpr (requires(JsonReader& r) { target.Visit(r); }) {
        JsonReader reader(entry, where);
        if (typeMember) reader.Skip(typeMember);
        target.Visit(reader);
        reader.Finish();
    } else {
        for (auto it = entry.begin(); it != entry.end(); ++it)
            if ((!typeMember || it.key() != typeMember) && it.key() != kEntryTypeKey)
                throw JsonReadError(where + "." + it.key() + ": unknown member");
    }
}

// Reads a whole record; `where` names it in errors (for example "GameAssets/GameConfig.json").
// With `errors` the read collects every fault there instead of throwing at the first.
template <class T>
void ReadJson(const nlohmann::json& j, T& out, const std::string& where, JsonReadErrors* errors = nullptr) {
    ReadJsonPart(j, out, where, errors);
}

template <class T>
nlohmann::json WriteJson(const T& v) {
    return WriteJsonValue(v);
}

}  // namespace gatehold::platform
