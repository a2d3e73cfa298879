#pragma once
// Saved classes to and from the save-file dialect (platform/SaveJson.h) through their one member
// list, `template <class V> void Visit(V& v) { v("uid", uid); ... }`.
//
// Reading is lenient about shape and strict about kinds, because save files outlive the code
// that wrote them: a member missing from the file keeps the constructor's value, a member the
// class no longer has is ignored, but a value of the wrong kind or out of range is a
// SaveFormatError naming the member path ("UserData.stats[0].Value.value.m_IntValue").
//
// Member types: bool, every integer width, float and double, std::string, std::optional<T>,
// enums (by name through platform::EnumNames, else by number), platform::DateTime,
// std::vector<T>, std::map<std::string, T>, std::map<integer, T>, nested classes with Visit,
// and std::unique_ptr<T>. A pointer to a SaveVisitable class is polymorphic: when the object's
// class is not the declared one, its object gets a last member "$type" with the class name, and
// reading makes the named class through SaveClassRegistry.
//
// null reads as empty for texts, lists and maps and as none for optionals and pointers; for
// numbers, booleans, enums, dates and nested objects it is a wrong kind.
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "platform/DateTime.h"
#include "platform/JsonVisit.h"
#include "platform/SaveJson.h"

namespace gatehold {

using SaveValue = platform::SaveJson::Value;

class SaveFormatError : public std::runtime_error {
public:
    SaveFormatError(std::string path, const std::string& problem);
    // Where in the document: members joined by ".", array elements as "[i]".
    const std::string& Path() const { return path_; }

private:
    std::string path_;
};

class SaveWriter;
class SaveReader;

// For classes that are saved through a pointer to a base: the save codec needs the run-time
// class's member list and name. Write the template Visit as usual and put
// GATEHOLD_SAVE_CLASS(ClassName) in a public section of every class of the hierarchy, base
// included; a derived Visit calls its base's Visit first.
class SaveVisitable {
public:
    virtual ~SaveVisitable() = default;
    virtual void VisitSave(SaveWriter& writer) const = 0;
    virtual void VisitLoad(SaveReader& reader) = 0;
    virtual const char* SaveTypeName() const = 0;
};

#define GATEHOLD_SAVE_CLASS(Class)                                                                   \
    static constexpr const char* kSaveTypeName = #Class;                                             \
    const char* SaveTypeName() const override { return kSaveTypeName; }                              \
    void VisitSave(::gatehold::SaveWriter& writer) const override { const_cast<Class*>(this)->Visit(writer); } \
    void VisitLoad(::gatehold::SaveReader& reader) override { this->Visit(reader); }

// Makes objects of derived classes by their save name, one table per declared base.
// Registrations are class facts, not process state: they survive Engine::Reset, and
// registering a name again replaces the entry.
class SaveClassRegistry {
public:
    template <class Derived, class Base>
    static void Register(std::string name) {
        static_assert(std::is_base_of_v<SaveVisitable, Base>, "the base must be SaveVisitable");
        static_assert(std::is_base_of_v<Base, Derived>, "Derived must derive from Base");
        static_assert(std::is_default_constructible_v<Derived>, "the registry makes objects with no arguments");
        // A class that forgot GATEHOLD_SAVE_CLASS inherits its base's name and would be written
        // under a name that reads back as the base.
        if (name != Derived::kSaveTypeName)
            throw std::logic_error("save class \"" + name + "\" declares the save name \"" +
                                   Derived::kSaveTypeName + "\"");
        Table<Base>()[std::move(name)] = +[]() -> std::unique_ptr<Base> { return std::make_unique<Derived>(); };
    }

    // None when the name is not registered for that base.
    template <class Base>
    static std::unique_ptr<Base> Make(std::string_view name) {
        auto& table = Table<Base>();
        auto it = table.find(name);
        return it == table.end() ? nullptr : it->second();
    }

private:
    template <class Base>
    static std::map<std::string, std::unique_ptr<Base> (*)(), std::less<>>& Table() {
        static std::map<std::string, std::unique_ptr<Base> (*)(), std::less<>> table;
        return table;
    }
};

namespace save_detail {

template <class T>
struct IsUniquePtr : std::false_type {};
template <class T>
struct IsUniquePtr<std::unique_ptr<T>> : std::true_type {};
template <class T>
struct IsIntKeyMap : std::false_type {};
template <class K, class T>
struct IsIntKeyMap<std::map<K, T>> : std::bool_constant<std::is_integral_v<K> && !std::is_same_v<K, bool>> {};
template <class>
inline constexpr bool kUnsupported = false;

std::string Child(const std::string& path, std::string_view member);
std::string Element(const std::string& path, size_t index);
[[noreturn]] void ThrowWrongKind(const std::string& path, const char* expected, const SaveValue& found);
[[noreturn]] void ThrowOutOfRange(const std::string& path, const SaveValue& found, const std::string& range);
SaveValue WriteDate(const platform::DateTime& date);
void ReadDate(const SaveValue& j, platform::DateTime& out, const std::string& path);
// An object-form map key read as an integer of [min, max].
bool ParseIntegerKey(std::string_view text, int64_t min, uint64_t max, int64_t& asSigned, uint64_t& asUnsigned);

template <class T>
SaveValue Write(const T& value);
template <class T>
void Read(const SaveValue& j, T& out, const std::string& path);

template <class I>
std::string RangeText() {
    if constexpr (std::is_signed_v<I>)
        return std::to_string(static_cast<int64_t>(std::numeric_limits<I>::min())) + " to " +
               std::to_string(static_cast<int64_t>(std::numeric_limits<I>::max()));
    else
        return "0 to " + std::to_string(static_cast<uint64_t>(std::numeric_limits<I>::max()));
}

template <class I>
void ReadInteger(const SaveValue& j, I& out, const std::string& path) {
    constexpr auto kMin = std::numeric_limits<I>::min();
    constexpr auto kMax = std::numeric_limits<I>::max();
    if (j.IsInteger()) {
        if constexpr (std::is_signed_v<I>) {
            const auto v = j.GetInt64();
            if (!v || *v < static_cast<int64_t>(kMin) || *v > static_cast<int64_t>(kMax))
                ThrowOutOfRange(path, j, RangeText<I>());
            out = static_cast<I>(*v);
        } else {
            const auto v = j.GetUInt64();
            if (!v || *v > static_cast<uint64_t>(kMax)) ThrowOutOfRange(path, j, RangeText<I>());
            out = static_cast<I>(*v);
        }
        return;
    }
    if (j.IsDouble()) {
        // A hand-edited "5.0" is still the number 5; anything fractional is not an integer.
        const double d = j.GetDouble();
        if (!std::isfinite(d) || std::floor(d) != d) ThrowWrongKind(path, "an integer", j);
        // Powers of two are exact as doubles, unlike the maximum itself.
        const double limit = std::ldexp(1.0, std::numeric_limits<I>::digits);
        const double low = std::is_signed_v<I> ? -limit : 0.0;
        if (d < low || d >= limit) ThrowOutOfRange(path, j, RangeText<I>());
        out = static_cast<I>(d);
        return;
    }
    ThrowWrongKind(path, "an integer", j);
}

template <class F>
void ReadFloating(const SaveValue& j, F& out, const std::string& path) {
    double d;
    if (j.IsDouble())
        d = j.GetDouble();
    else if (j.IsInteger())
        d = j.GetInt64() ? static_cast<double>(*j.GetInt64()) : static_cast<double>(*j.GetUInt64());
    else
        ThrowWrongKind(path, "a number", j);
    if constexpr (std::is_same_v<F, float>) {
        if (std::isfinite(d) && std::fabs(d) > static_cast<double>(std::numeric_limits<float>::max()))
            ThrowOutOfRange(path, j, "the range of a 32-bit float");
    }
    out = static_cast<F>(d);
}

template <class E>
SaveValue WriteEnum(E value) {
    if constexpr (platform::EnumNames<E>::kNamed) {
        for (const auto& [member, text] : platform::EnumNames<E>::kValues)
            if (member == value) return SaveValue(text);
    }
    // A value without a name (flags, a newer member) still round-trips as its number.
    return SaveValue(static_cast<std::underlying_type_t<E>>(value));
}

template <class E>
void ReadEnum(const SaveValue& j, E& out, const std::string& path) {
    if constexpr (platform::EnumNames<E>::kNamed) {
        if (j.IsString()) {
            for (const auto& [member, text] : platform::EnumNames<E>::kValues)
                if (j.GetString() == text) {
                    out = member;
                    return;
                }
            throw SaveFormatError(path, "unknown name \"" + j.GetString() + "\"");
        }
    }
    if (!j.IsInteger() && !j.IsDouble()) ThrowWrongKind(path, platform::EnumNames<E>::kNamed ? "a name" : "an integer", j);
    std::underlying_type_t<E> raw{};
    ReadInteger(j, raw, path);
    out = static_cast<E>(raw);
}

template <class T>
void ReadObject(const SaveValue& j, T& out, const std::string& path);

template <class B>
SaveValue WritePointer(const std::unique_ptr<B>& pointer) {
    if (!pointer) return SaveValue();
    const B& object = *pointer;
    SaveValue out = Write(object);
    if constexpr (std::is_base_of_v<SaveVisitable, B>) {
        if (typeid(object) != typeid(B)) {
            const std::string_view name = object.SaveTypeName();
            if (name == B::kSaveTypeName)
                throw std::logic_error("a class derived from " + std::string(name) +
                                       " lacks GATEHOLD_SAVE_CLASS and would read back as its base");
            out.Append("$type", std::string(name));
        }
    }
    return out;
}

template <class B>
void ReadPointer(const SaveValue& j, std::unique_ptr<B>& out, const std::string& path) {
    if (j.IsNull()) {
        out.reset();
        return;
    }
    if (!j.IsObject()) ThrowWrongKind(path, "an object or null", j);
    std::unique_ptr<B> made;
    if constexpr (std::is_base_of_v<SaveVisitable, B>) {
        if (const SaveValue* type = j.Find("$type")) {
            const std::string typePath = Child(path, "$type");
            if (!type->IsString()) ThrowWrongKind(typePath, "a class name", *type);
            const std::string& name = type->GetString();
            if constexpr (!std::is_abstract_v<B> && std::is_default_constructible_v<B>) {
                if (name == B::kSaveTypeName) made = std::make_unique<B>();
            }
            if (!made) made = SaveClassRegistry::Make<B>(name);
            if (!made) throw SaveFormatError(typePath, "unknown class \"" + name + "\"");
        }
    }
    if (!made) {
        if constexpr (!std::is_abstract_v<B> && std::is_default_constructible_v<B>)
            made = std::make_unique<B>();
        else
            throw SaveFormatError(path, "no \"$type\" names the class to make");
    }
    Read(j, *made, path);
    out = std::move(made);
}

template <class K, class T>
SaveValue WriteIntKeyMap(const std::map<K, T>& map) {
    // The empty map is {} rather than []: the files have always been written that way.
    if (map.empty()) return SaveValue::MakeObject();
    SaveValue out = SaveValue::MakeArray();
    for (const auto& [key, item] : map) {
        SaveValue entry = SaveValue::MakeObject();
        entry.Append("Key", SaveValue(key));
        entry.Append("Value", Write(item));
        out.Push(std::move(entry));
    }
    return out;
}

template <class K, class T>
void ReadMap(const SaveValue& j, std::map<K, T>& out, const std::string& path) {
    constexpr bool kTextKeys = std::is_same_v<K, std::string>;
    out.clear();
    if (j.IsNull()) return;
    if (j.IsObject()) {
        for (const auto& member : j.GetObject()) {
            const std::string itemPath = Child(path, member.name);
            K key{};
            if constexpr (kTextKeys) {
                key = member.name;
            } else {
                int64_t asSigned = 0;
                uint64_t asUnsigned = 0;
                if (!ParseIntegerKey(member.name, static_cast<int64_t>(std::numeric_limits<K>::min()),
                                     static_cast<uint64_t>(std::numeric_limits<K>::max()), asSigned, asUnsigned))
                    throw SaveFormatError(itemPath, "the key is not an integer of " + RangeText<K>());
                key = std::is_signed_v<K> ? static_cast<K>(asSigned) : static_cast<K>(asUnsigned);
            }
            T item{};
            Read(member.value, item, itemPath);
            out.insert_or_assign(std::move(key), std::move(item));
        }
        return;
    }
    if (!j.IsArray()) ThrowWrongKind(path, "an object or an array of Key/Value entries", j);
    const auto& entries = j.GetArray();
    for (size_t i = 0; i < entries.size(); ++i) {
        const std::string entryPath = Element(path, i);
        const SaveValue& entry = entries[i];
        if (!entry.IsObject()) ThrowWrongKind(entryPath, "a Key/Value entry", entry);
        const SaveValue* keyValue = entry.Find("Key");
        if (!keyValue) throw SaveFormatError(entryPath, "the entry has no \"Key\"");
        K key{};
        if constexpr (kTextKeys) {
            if (!keyValue->IsString()) ThrowWrongKind(Child(entryPath, "Key"), "text", *keyValue);
            key = keyValue->GetString();
        } else {
            ReadInteger(*keyValue, key, Child(entryPath, "Key"));
        }
        T item{};
        if (const SaveValue* itemValue = entry.Find("Value")) Read(*itemValue, item, Child(entryPath, "Value"));
        out.insert_or_assign(std::move(key), std::move(item));
    }
}

}  // namespace save_detail

// Collects a class's members into a JSON object, in the order Visit names them.
class SaveWriter {
public:
    template <class T>
    void operator()(const char* name, const T& field) {
        object_.Append(name, save_detail::Write(field));
    }
    SaveValue Take() { return std::move(object_); }

private:
    SaveValue object_ = SaveValue::MakeObject();
};

// Fills a class's members from a JSON object; see the top of this file for the rules.
class SaveReader {
public:
    // `object` must be a JSON object and outlive the reader.
    SaveReader(const SaveValue& object, std::string path) : object_(object), path_(std::move(path)) {}

    template <class T>
    void operator()(const char* name, T& field) {
        if (const SaveValue* value = object_.Find(name)) save_detail::Read(*value, field, save_detail::Child(path_, name));
    }
    const std::string& Path() const { return path_; }

private:
    const SaveValue& object_;
    std::string path_;
};

namespace save_detail {

template <class T>
SaveValue Write(const T& value) {
    using U = std::remove_cv_t<T>;
    if constexpr (std::is_same_v<U, bool> || std::is_integral_v<U>) {
        return SaveValue(value);
    } else if constexpr (std::is_floating_point_v<U>) {
        return SaveValue(static_cast<double>(value));
    } else if constexpr (std::is_same_v<U, std::string>) {
        return SaveValue(value);
    } else if constexpr (std::is_enum_v<U>) {
        return WriteEnum(value);
    } else if constexpr (std::is_same_v<U, platform::DateTime>) {
        return WriteDate(value);
    } else if constexpr (platform::IsOptional<U>::value) {
        return value ? Write(*value) : SaveValue();
    } else if constexpr (platform::IsVector<U>::value) {
        SaveValue out = SaveValue::MakeArray();
        for (const auto& item : value) out.Push(Write(static_cast<const typename U::value_type&>(item)));
        return out;
    } else if constexpr (platform::IsStringMap<U>::value) {
        SaveValue out = SaveValue::MakeObject();
        for (const auto& [key, item] : value) out.Append(key, Write(item));
        return out;
    } else if constexpr (IsIntKeyMap<U>::value) {
        return WriteIntKeyMap(value);
    } else if constexpr (IsUniquePtr<U>::value) {
        return WritePointer(value);
    } else if constexpr (std::is_base_of_v<SaveVisitable, U>) {
        SaveWriter writer;
        value.VisitSave(writer);
        return writer.Take();
    } else if constexpr (requires(U& object, SaveWriter& writer) { object.Visit(writer); }) {
        SaveWriter writer;
        const_cast<U&>(value).Visit(writer);
        return writer.Take();
    } else {
        static_assert(kUnsupported<U>, "no save form for this member type");
    }
}

template <class T>
void ReadObject(const SaveValue& j, T& out, const std::string& path) {
    if (!j.IsObject()) ThrowWrongKind(path, "an object", j);
    SaveReader reader(j, path);
    if constexpr (std::is_base_of_v<SaveVisitable, T>)
        out.VisitLoad(reader);
    else
        out.Visit(reader);
}

template <class T>
void Read(const SaveValue& j, T& out, const std::string& path) {
    using U = std::remove_cv_t<T>;
    if constexpr (std::is_same_v<U, bool>) {
        if (!j.IsBool()) ThrowWrongKind(path, "true or false", j);
        out = j.GetBool();
    } else if constexpr (std::is_integral_v<U>) {
        ReadInteger(j, out, path);
    } else if constexpr (std::is_floating_point_v<U>) {
        ReadFloating(j, out, path);
    } else if constexpr (std::is_same_v<U, std::string>) {
        if (j.IsNull())
            out.clear();
        else if (j.IsString())
            out = j.GetString();
        else
            ThrowWrongKind(path, "text", j);
    } else if constexpr (std::is_enum_v<U>) {
        ReadEnum(j, out, path);
    } else if constexpr (std::is_same_v<U, platform::DateTime>) {
        ReadDate(j, out, path);
    } else if constexpr (platform::IsOptional<U>::value) {
        if (j.IsNull()) {
            out.reset();
            return;
        }
        typename U::value_type item{};
        Read(j, item, path);
        out = std::move(item);
    } else if constexpr (platform::IsVector<U>::value) {
        out.clear();
        if (j.IsNull()) return;
        if (!j.IsArray()) ThrowWrongKind(path, "an array", j);
        const auto& items = j.GetArray();
        out.reserve(items.size());
        for (size_t i = 0; i < items.size(); ++i) {
            typename U::value_type item{};
            Read(items[i], item, Element(path, i));
            out.push_back(std::move(item));
        }
    } else if constexpr (platform::IsStringMap<U>::value || IsIntKeyMap<U>::value) {
        ReadMap(j, out, path);
    } else if constexpr (IsUniquePtr<U>::value) {
        ReadPointer(j, out, path);
    } else if constexpr (std::is_base_of_v<SaveVisitable, U> ||
                         requires(U& object, SaveReader& reader) { object.Visit(reader); }) {
        ReadObject(j, out, path);
    } else {
        static_assert(kUnsupported<U>, "no save form for this member type");
    }
}

}  // namespace save_detail

// Any supported value in its save form.
template <class T>
SaveValue ToSave(const T& value) {
    return save_detail::Write(value);
}

// A whole block: its members and then "$type" naming it, the last member.
template <class T>
SaveValue ToSaveTop(const T& value, std::string_view typeName) {
    SaveValue out = ToSave(value);
    if (!out.IsObject()) throw std::logic_error("a save block must be a class with members");
    out.Append("$type", typeName);
    return out;
}

// The same under the block's own save name.
inline SaveValue ToSaveTop(const SaveVisitable& block) { return ToSaveTop(block, block.SaveTypeName()); }

// Reads into `out`, which starts with the values it should keep for missing members. `where`
// begins every error path. Throws SaveFormatError.
template <class T>
void FromSave(const SaveValue& json, T& out, const std::string& where = {}) {
    save_detail::Read(json, out, where);
}

// A whole block: an object whose "$type", when there is one, must be `typeName`.
template <class T>
void FromSaveTop(const SaveValue& json, T& out, std::string_view typeName) {
    const std::string where(typeName);
    if (!json.IsObject()) save_detail::ThrowWrongKind(where, "an object", json);
    if (const SaveValue* type = json.Find("$type")) {
        if (!type->IsString()) save_detail::ThrowWrongKind(save_detail::Child(where, "$type"), "a class name", *type);
        if (type->GetString() != typeName)
            throw SaveFormatError(save_detail::Child(where, "$type"),
                                  "the file holds \"" + type->GetString() + "\", not \"" + where + "\"");
    }
    save_detail::Read(json, out, where);
}

}  // namespace gatehold
