#pragma once
// The JSON dialect of the save files: a small document model, a compact writer and a reader.
//
// The dialect differs from plain JSON in ways that old save files depend on, so the plain-JSON
// reader of the config files cannot stand in for it: doubles are written with at most 15
// significant digits and always look like doubles ("5.0"); NaN and the infinities are the bare
// words NaN, Infinity and -Infinity; text escapes \a and \0 as well as the usual ones, writes
// every character above 127 as a \u escape (so files are pure ASCII) and leaves the other
// control characters raw.
//
// Text in the model is UTF-8. Bytes that are not valid UTF-8, and \u escapes that name half of
// a surrogate pair without the other half, become U+FFFD instead of failing the whole file:
// a player name cut inside an emoji must not cost the player their progress.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

namespace gatehold::platform::SaveJson {

// Deeper documents are rejected by Parse: it recurses once per level.
inline constexpr int kMaxDepth = 256;

class Value {
public:
    enum class Kind : uint8_t { Null, Bool, Integer, Double, String, Array, Object };
    struct Member;
    using Array = std::vector<Value>;
    // In insertion order, which is the order the writer puts them in.
    using Object = std::vector<Member>;

    // Defined after Member: the storage needs the member type complete.
    Value();
    Value(std::nullptr_t);
    Value(bool b);
    template <class I>
        requires(std::is_integral_v<I> && !std::is_same_v<I, bool>)
    Value(I i);
    Value(double d);
    Value(std::string s);
    Value(std::string_view s);
    Value(const char* s);
    Value(Array a);
    Value(Object o);

    static Value MakeArray();
    static Value MakeObject();

    Kind GetKind() const;
    bool IsNull() const { return std::holds_alternative<std::monostate>(data_); }
    bool IsBool() const { return std::holds_alternative<bool>(data_); }
    bool IsInteger() const { return std::holds_alternative<int64_t>(data_) || std::holds_alternative<uint64_t>(data_); }
    bool IsDouble() const { return std::holds_alternative<double>(data_); }
    bool IsString() const { return std::holds_alternative<std::string>(data_); }
    bool IsArray() const { return std::holds_alternative<Array>(data_); }
    bool IsObject() const { return std::holds_alternative<Object>(data_); }

    // The getters throw std::logic_error on a value of another kind: callers check the kind
    // first, so reaching one is a programming fault, not bad input.
    bool GetBool() const;
    // The integer when it is one and fits; none otherwise.
    std::optional<int64_t> GetInt64() const;
    std::optional<uint64_t> GetUInt64() const;
    double GetDouble() const;
    const std::string& GetString() const;
    const Array& GetArray() const;
    Array& GetArray();
    const Object& GetObject() const;
    Object& GetObject();

    // Element or member count of an array or object, 0 for anything else.
    size_t Size() const;

    // Object lookup. A parsed object may repeat a name; the last one counts, as it would for a
    // reader that assigns members one after the other.
    const Value* Find(std::string_view name) const;
    Value* Find(std::string_view name);
    // Replaces the member of that name, or appends one.
    Value& Set(std::string_view name, Value value);
    // Appends without looking for an earlier member of the same name.
    Value& Append(std::string name, Value value);
    // Array append.
    Value& Push(Value value);

    // Exact structural equality: member order counts, an integer never equals a double, and
    // doubles compare by bit pattern except that every NaN equals every NaN.
    friend bool operator==(const Value& a, const Value& b);

private:
    std::variant<std::monostate, bool, int64_t, uint64_t, double, std::string, Array, Object> data_;
};

struct Value::Member {
    std::string name;
    Value value;
    friend bool operator==(const Member& a, const Member& b) { return a.name == b.name && a.value == b.value; }
};

inline Value::Value() = default;
inline Value::Value(std::nullptr_t) {}
inline Value::Value(bool b) : data_(b) {}
template <class I>
    requires(std::is_integral_v<I> && !std::is_same_v<I, bool>)
Value::Value(I i) {
    // Stored as int64_t whenever it fits, so that equal integers compare equal whatever C++
    // type built them.
    if constexpr (std::is_signed_v<I>)
        data_ = static_cast<int64_t>(i);
    else if (static_cast<uint64_t>(i) <= static_cast<uint64_t>(INT64_MAX))
        data_ = static_cast<int64_t>(i);
    else
        data_ = static_cast<uint64_t>(i);
}
inline Value::Value(double d) : data_(d) {}
inline Value::Value(std::string s) : data_(std::move(s)) {}
inline Value::Value(std::string_view s) : data_(std::string(s)) {}
inline Value::Value(const char* s) : data_(std::string(s)) {}
inline Value::Value(Array a) : data_(std::move(a)) {}
inline Value::Value(Object o) : data_(std::move(o)) {}
inline Value Value::MakeArray() { return Value(Array{}); }
inline Value Value::MakeObject() { return Value(Object{}); }

const char* ToString(Value::Kind kind);

// Compact text, no white space. Pure ASCII whatever the content.
std::string Write(const Value& value);
// A double as the writer puts it: 15 significant digits in the general format where those read
// back as the same double and are no longer than the shortest text that does, else that
// shortest text; ".0" added when the text would otherwise read as an integer, NaN / Infinity /
// -Infinity as words.
std::string FormatDouble(double value);

struct ParseError {
    std::string message;
    // Byte offset into the parsed text where the problem was found.
    size_t offset = 0;
};

struct ParseResult {
    std::optional<Value> value;
    // Set when `value` is empty.
    ParseError error;
    explicit operator bool() const { return value.has_value(); }
};

// Reads one value, with white space around it allowed and nothing else after it. Accepts what
// Write produces and standard JSON besides (\/, \u escapes in either case, exponents, raw
// UTF-8). An integer beyond the 64-bit ranges is an error rather than a silently rounded
// double; a double beyond the range of doubles becomes an infinity or zero. Never throws for
// any input.
ParseResult Parse(std::string_view text);

}  // namespace gatehold::platform::SaveJson
