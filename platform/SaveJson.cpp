/*
 * Turns a tree of Values into compact JSON text and back. Write walks the tree recursively and
 * appends to one string; Parse runs a one-shot recursive-descent Parser and gives either a value
 * or an error with its offset. Both sides share a dialect wider than plain JSON, with NaN, the
 * infinities and the escapes \0 and \a, so a change to one side needs its match in the other.
 * Integers and finite doubles stay distinct in the text because a double is written with a point
 * or an exponent. Value's getters throw on the wrong kind, except the integer ones, which return
 * nothing.
 */
#include "platform/SaveJson.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <system_error>

#include "platform/Utf8.h"

namespace gatehold::platform::SaveJson {

namespace {

using utf8::kReplacement;
using utf8::DecodeUtf8;
using utf8::AppendUtf8;

// Being noreturn, it lets the getters below end with this call and no return statement.
[[noreturn]] void WrongKind(const char* wanted, Value::Kind actual) {
    throw std::logic_error(std::string("save JSON value is ") + ToString(actual) + ", not " + wanted);
}

void AppendUnicodeEscape(std::string& out, unsigned unit) {
    static constexpr char kHex[] = "0123456789abcdef";
    out += "\\u";
    for (int shift = 12; shift >= 0; shift -= 4) out += kHex[(unit >> shift) & 0xF];
}

void WriteString(std::string& out, std::string_view text) {
    out += '"';
    size_t pos = 0;
    while (pos < text.size()) {
        // DecodeUtf8 moves pos past what it read; nothing else in the loop advances it. The
        // continue statements in the switch go on to the next character of this loop.
        const char32_t cp = DecodeUtf8(text, pos);
        switch (cp) {
            case '"': out += "\\\""; continue;
            case '\\': out += "\\\\"; continue;
            case 0: out += "\\0"; continue;
            case 7: out += "\\a"; continue;
            case 8: out += "\\b"; continue;
            case 9: out += "\\t"; continue;
            case 10: out += "\\n"; continue;
            case 12: out += "\\f"; continue;
            case 13: out += "\\r"; continue;
            default: break;
        }
        // Control characters without a short escape, such as 0x01, are written as they are, and
        // ParseString accepts them raw. From 0x80 up everything is escaped, so the output is pure
        // ASCII.
        if (cp < 0x80) {
            out += static_cast<char>(cp);
        } else if (cp < 0x10000) {
            AppendUnicodeEscape(out, static_cast<unsigned>(cp));
        } else {
            const char32_t v = cp - 0x10000;
            AppendUnicodeEscape(out, static_cast<unsigned>(0xD800 + (v >> 10)));
            AppendUnicodeEscape(out, static_cast<unsigned>(0xDC00 + (v & 0x3FF)));
        }
    }
    out += '"';
}

void WriteValue(std::string& out, const Value& value) {
    switch (value.GetKind()) {
        case Value::Kind::Null: out += "null"; return;
        case Value::Kind::Bool: out += value.GetBool() ? "true" : "false"; return;
        case Value::Kind::Integer:
            // GetInt64 is empty only for integers held as uint64_t, so the dereference in the
            // other branch has a value to read.
            if (auto i = value.GetInt64())
                out += std::to_string(*i);
            else
                out += std::to_string(*value.GetUInt64());
            return;
        case Value::Kind::Double: out += FormatDouble(value.GetDouble()); return;
        case Value::Kind::String: WriteString(out, value.GetString()); return;
        case Value::Kind::Array: {
            out += '[';
            bool first = true;
            for (const auto& item : value.GetArray()) {
                if (!first) out += ',';
                first = false;
                WriteValue(out, item);
            }
            out += ']';
            return;
        }
        case Value::Kind::Object: {
            out += '{';
            bool first = true;
            // Members are written in stored order and repeated names are all kept, so a parsed
            // object is written back with the same members in the same order.
            for (const auto& member : value.GetObject()) {
                if (!first) out += ',';
                first = false;
                WriteString(out, member.name);
                out += ':';
                WriteValue(out, member.value);
            }
            out += '}';
            return;
        }
    }
}

// Reads the text once from left to right. Each Parse method either returns true with pos_ just
// past what it read, or records an error and returns false; callers return false at once, so the
// first error is the one reported. The text is only viewed and must outlive the parser. An
// instance is good for one Run, since pos_ is not reset.
class Parser {
public:
    explicit Parser(std::string_view text) : text_(text) {}

    ParseResult Run() {
        ParseResult result;
        SkipSpace();
        Value value;
        if (!ParseValue(value, 0)) {
            result.error = std::move(error_);
            return result;
        }
        SkipSpace();
        // The whole text must be one value: "1 2" fails here with offset 2.
        if (pos_ != text_.size()) {
            Fail("unexpected text after the value");
            result.error = std::move(error_);
            return result;
        }
        result.value = std::move(value);
        return result;
    }

private:
    bool Fail(std::string message) { return FailAt(pos_, std::move(message)); }
    bool FailAt(size_t offset, std::string message) {
        error_.message = std::move(message);
        error_.offset = offset;
        return false;
    }

    bool AtEnd() const { return pos_ >= text_.size(); }
    // Must not be called at the end of the text; callers test AtEnd first or already know a
    // character is there.
    char Peek() const { return text_[pos_]; }
    // Leaves pos_ alone on a mismatch, so the error that follows points at the start of the word.
    // What comes after the word is not examined: in "nullx" the x is left for the caller, which
    // rejects it.
    bool TakeWord(std::string_view word) {
        if (text_.substr(pos_, word.size()) != word) return false;
        pos_ += word.size();
        return true;
    }

    void SkipSpace() {
        while (!AtEnd() && (Peek() == ' ' || Peek() == '\t' || Peek() == '\n' || Peek() == '\r')) ++pos_;
    }

    static std::string Describe(char c) {
        // The conversion to unsigned matters where char is signed: a byte such as 0xC3 would
        // otherwise be negative and make a negative index into kHex.
        const auto u = static_cast<unsigned char>(c);
        if (u >= 0x20 && u < 0x7F) return std::string("'") + c + "'";
        static constexpr char kHex[] = "0123456789ABCDEF";
        return std::string("byte 0x") + kHex[u >> 4] + kHex[u & 0xF];
    }

    // Picks the parser from the first character. The depth passed in counts the arrays and objects
    // already open around this value; only those two add a level, so plain values do not count
    // towards the limit.
    bool ParseValue(Value& out, int depth) {
        if (AtEnd()) return Fail("expected a value, found the end of the text");
        const char c = Peek();
        switch (c) {
            case '{': return ParseObject(out, depth + 1);
            case '[': return ParseArray(out, depth + 1);
            case '"': {
                std::string s;
                if (!ParseString(s)) return false;
                out = Value(std::move(s));
                return true;
            }
            case 'n':
                if (TakeWord("null")) {
                    out = Value();
                    return true;
                }
                break;
            case 't':
                if (TakeWord("true")) {
                    out = Value(true);
                    return true;
                }
                break;
            case 'f':
                if (TakeWord("false")) {
                    out = Value(false);
                    return true;
                }
                break;
            case 'N':
                if (TakeWord("NaN")) {
                    out = Value(std::numeric_limits<double>::quiet_NaN());
                    return true;
                }
                break;
            case 'I':
                if (TakeWord("Infinity")) {
                    out = Value(std::numeric_limits<double>::infinity());
                    return true;
                }
                break;
            case '-':
                // Tried before ParseNumber, which shares the leading minus and would fail on the
                // I.
                if (TakeWord("-Infinity")) {
                    out = Value(-std::numeric_limits<double>::infinity());
                    return true;
                }
                return ParseNumber(out);
            default:
                if (c >= '0' && c <= '9') return ParseNumber(out);
                break;
        }
        return Fail("unexpected " + Describe(c));
    }

    bool ParseObject(Value& out, int depth) {
        // The outermost container is level 1, so exactly kMaxDepth nested levels are accepted. The
        // limit bounds the recursion, and with it the stack that a long run of opening brackets
        // could use.
        if (depth > kMaxDepth) return Fail("nesting deeper than " + std::to_string(kMaxDepth) + " levels");
        ++pos_;  // '{'
        Value::Object members;
        SkipSpace();
        // The empty object is handled only here, before the loop. After a comma the loop insists
        // on a quoted name, so {"a":1,} is an error at the closing brace.
        if (!AtEnd() && Peek() == '}') {
            ++pos_;
            out = Value(std::move(members));
            return true;
        }
        for (;;) {
            SkipSpace();
            if (AtEnd() || Peek() != '"') return Fail("expected a member name in quotes");
            std::string name;
            if (!ParseString(name)) return false;
            SkipSpace();
            if (AtEnd() || Peek() != ':') return Fail("expected ':' after a member name");
            ++pos_;
            SkipSpace();
            Value value;
            if (!ParseValue(value, depth)) return false;
            // Repeated names are not merged. Both members stay in the order read, and Find later
            // picks the last.
            members.push_back({std::move(name), std::move(value)});
            SkipSpace();
            if (AtEnd()) return Fail("unterminated object");
            if (Peek() == ',') {
                ++pos_;
                continue;
            }
            if (Peek() == '}') {
                ++pos_;
                // The result is handed over only once the object is complete, so out is untouched
                // on failure.
                out = Value(std::move(members));
                return true;
            }
            return Fail("expected ',' or '}' in an object, found " + Describe(Peek()));
        }
    }

    bool ParseArray(Value& out, int depth) {
        if (depth > kMaxDepth) return Fail("nesting deeper than " + std::to_string(kMaxDepth) + " levels");
        ++pos_;  // '['
        Value::Array items;
        SkipSpace();
        // As with objects, only an empty array may close here; in [1,] the loop asks ParseValue
        // for a value and it fails on the bracket.
        if (!AtEnd() && Peek() == ']') {
            ++pos_;
            out = Value(std::move(items));
            return true;
        }
        for (;;) {
            SkipSpace();
            Value value;
            if (!ParseValue(value, depth)) return false;
            items.push_back(std::move(value));
            SkipSpace();
            if (AtEnd()) return Fail("unterminated array");
            if (Peek() == ',') {
                ++pos_;
                continue;
            }
            if (Peek() == ']') {
                ++pos_;
                out = Value(std::move(items));
                return true;
            }
            return Fail("expected ',' or ']' in an array, found " + Describe(Peek()));
        }
    }

    bool ReadHex4(unsigned& unit) {
        // pos_ is never past the end here, so the subtraction cannot wrap round.
        if (text_.size() - pos_ < 4) return Fail("\\u escape needs four hexadecimal digits");
        unit = 0;
        for (int i = 0; i < 4; ++i) {
            const char c = text_[pos_ + static_cast<size_t>(i)];
            unsigned digit;
            if (c >= '0' && c <= '9')
                digit = static_cast<unsigned>(c - '0');
            else if (c >= 'a' && c <= 'f')
                digit = static_cast<unsigned>(c - 'a' + 10);
            else if (c >= 'A' && c <= 'F')
                digit = static_cast<unsigned>(c - 'A' + 10);
            else
                return Fail("\\u escape needs four hexadecimal digits");
            unit = unit << 4 | digit;
        }
        // Moves on only after all four digits are good, so an error is reported at the first
        // digit's position.
        pos_ += 4;
        return true;
    }

    // After "\u": one code point, joining a surrogate pair written as two escapes.
    bool ParseUnicodeEscape(std::string& out) {
        unsigned unit = 0;
        if (!ReadHex4(unit)) return false;
        // A low surrogate with no high one before it has no meaning alone and becomes the
        // replacement character instead of failing the parse.
        if (unit >= 0xDC00 && unit <= 0xDFFF) {
            AppendUtf8(out, kReplacement);
            return true;
        }
        if (unit < 0xD800 || unit > 0xDBFF) {
            AppendUtf8(out, unit);
            return true;
        }
        // A high surrogate counts only with a low one right after it; otherwise the next escape
        // is left to be read on its own.
        if (text_.substr(pos_, 2) == "\\u") {
            const size_t mark = pos_;
            pos_ += 2;
            unsigned low = 0;
            // A malformed second escape fails the whole text; only a well-formed one that is not a
            // low surrogate is rewound.
            if (!ReadHex4(low)) return false;
            if (low >= 0xDC00 && low <= 0xDFFF) {
                // The reverse of the split in WriteString: 0xD83D and 0xDE00 give 0x10000 + (0x3D
                // << 10) + 0x200 = 0x1F600.
                AppendUtf8(out, 0x10000 + ((static_cast<char32_t>(unit) - 0xD800) << 10) + (low - 0xDC00));
                return true;
            }
            pos_ = mark;
        }
        AppendUtf8(out, kReplacement);
        return true;
    }

    bool ParseString(std::string& out) {
        // Kept so that unterminated text is reported at its opening quote rather than at the end
        // of the file.
        const size_t start = pos_;
        ++pos_;  // opening quote
        for (;;) {
            if (AtEnd()) return FailAt(start, "unterminated text");
            const char c = Peek();
            if (c == '"') {
                ++pos_;
                return true;
            }
            if (c == '\\') {
                ++pos_;
                if (AtEnd()) return FailAt(start, "unterminated text");
                const char e = Peek();
                ++pos_;
                switch (e) {
                    case '"': out += '"'; break;
                    case '\\': out += '\\'; break;
                    case '/': out += '/'; break;
                    case '0': out += '\0'; break;
                    case 'a': out += '\a'; break;
                    case 'b': out += '\b'; break;
                    case 't': out += '\t'; break;
                    case 'n': out += '\n'; break;
                    case 'f': out += '\f'; break;
                    case 'r': out += '\r'; break;
                    case 'u':
                        if (!ParseUnicodeEscape(out)) return false;
                        break;
                    // pos_ is already past the backslash and the letter, so two back is the
                    // backslash itself.
                    default: return FailAt(pos_ - 2, "unknown escape \\" + std::string(1, e));
                }
                continue;
            }
            // Raw control characters, line breaks included, are accepted here; strict JSON would
            // refuse them.
            if (static_cast<unsigned char>(c) < 0x80) {
                out += c;
                ++pos_;
                continue;
            }
            AppendUtf8(out, DecodeUtf8(text_, pos_));
        }
    }

    // Checks the JSON grammar by hand first and only then converts, because from_chars alone would
    // accept forms such as "01" or "1." that JSON does not allow.
    bool ParseNumber(Value& out) {
        const size_t start = pos_;
        const auto digit = [&] { return !AtEnd() && Peek() >= '0' && Peek() <= '9'; };
        if (Peek() == '-') ++pos_;
        if (!digit()) return Fail("expected a digit");
        // A leading zero stands alone. For "01" the number ends after the 0, and the 1 is then
        // rejected by whoever asked for the value.
        if (Peek() == '0')
            ++pos_;
        else
            while (digit()) ++pos_;
        bool integer = true;
        if (!AtEnd() && Peek() == '.') {
            // A point or an exponent makes the value a double even when it is whole, so 1.0 and
            // 1e3 do not become integers.
            integer = false;
            ++pos_;
            if (!digit()) return Fail("expected a digit after '.'");
            while (digit()) ++pos_;
        }
        if (!AtEnd() && (Peek() == 'e' || Peek() == 'E')) {
            integer = false;
            ++pos_;
            if (!AtEnd() && (Peek() == '+' || Peek() == '-')) ++pos_;
            if (!digit()) return Fail("expected a digit in the exponent");
            while (digit()) ++pos_;
        }
        const char* first = text_.data() + start;
        const char* last = text_.data() + pos_;
        if (integer) {
            int64_t i = 0;
            // The signed type is tried first, so uint64_t holds only values above INT64_MAX, the
            // rule GetInt64 counts on. 9223372036854775807 is stored signed and
            // 9223372036854775808 unsigned.
            auto r = std::from_chars(first, last, i);
            if (r.ec == std::errc() && r.ptr == last) {
                out = Value(i);
                return true;
            }
            uint64_t u = 0;
            // A negative number that did not fit int64_t cannot fit here either, so it goes
            // straight to the range error, as does anything above UINT64_MAX.
            if (*first != '-') {
                r = std::from_chars(first, last, u);
                if (r.ec == std::errc() && r.ptr == last) {
                    out = Value(u);
                    return true;
                }
            }
            return FailAt(start, "integer out of the 64-bit range");
        }
        double d = 0;
        auto r = std::from_chars(first, last, d);
        // from_chars reports too large and too small with this same code and leaves d unchanged,
        // so the text itself has to tell them apart: 1e400 becomes infinity and 1e-400 becomes
        // zero.
        if (r.ec == std::errc::result_out_of_range) {
            d = OverflowsToInfinity(std::string_view(first, static_cast<size_t>(last - first)))
                    ? std::numeric_limits<double>::infinity()
                    : 0.0;
            // Applies to zero as well, so -1e-400 gives -0.0.
            if (*first == '-') d = -d;
        } else if (r.ec != std::errc() || r.ptr != last) {
            return FailAt(start, "malformed number");
        }
        out = Value(d);
        return true;
    }

    // For a number text out of the double range: whether it is too large (rather than too
    // small). Its decimal magnitude is the position of the first non-zero digit plus the
    // exponent, with the exponent saturated so that absurdly long ones cannot overflow.
    static bool OverflowsToInfinity(std::string_view number) {
        // 1e400 has magnitude 1 + 400 = 401, too large; 0.001e-400 has -2 - 400 = -402, too small.
        // Comparing with zero is enough only because the caller passes numbers already known to be
        // out of range; for ordinary ones the answer would mean nothing.
        size_t i = number[0] == '-' ? 1 : 0;
        int64_t magnitude = 0;
        bool seenNonZero = false, afterPoint = false;
        for (; i < number.size() && number[i] != 'e' && number[i] != 'E'; ++i) {
            if (number[i] == '.') {
                afterPoint = true;
            } else if (!seenNonZero) {
                if (number[i] != '0') {
                    seenNonZero = true;
                    if (!afterPoint) magnitude = 1;
                } else if (afterPoint) {
                    // Each zero between the point and the first non-zero digit lowers the
                    // magnitude by one; zeros before the point change nothing.
                    --magnitude;
                }
            } else if (!afterPoint && magnitude < 100000) {
                ++magnitude;
            }
        }
        int64_t exponent = 0;
        bool negative = false;
        if (i < number.size()) {
            ++i;
            // Reading without a length check relies on ParseNumber, which has made sure that a
            // digit follows the e and its sign.
            if (number[i] == '+' || number[i] == '-') negative = number[i++] == '-';
            for (; i < number.size(); ++i)
                if (exponent < 100000) exponent = exponent * 10 + (number[i] - '0');
        }
        return magnitude + (negative ? -exponent : exponent) > 0;
    }

    std::string_view text_;
    size_t pos_ = 0;
    ParseError error_;
};

}  // namespace

// The words carry their own article so that they fit WrongKind's sentence, as in "save JSON value
// is an integer, not text".
const char* ToString(Value::Kind kind) {
    switch (kind) {
        case Value::Kind::Null: return "null";
        case Value::Kind::Bool: return "a boolean";
        case Value::Kind::Integer: return "an integer";
        case Value::Kind::Double: return "a double";
        case Value::Kind::String: return "text";
        case Value::Kind::Array: return "an array";
        case Value::Kind::Object: return "an object";
    }
    return "unknown";
}

Value::Kind Value::GetKind() const {
    // Tied to the order of the alternatives in data_: reordering them changes what these numbers
    // mean. Indexes 2 and 3 are the signed and unsigned forms of one kind.
    switch (data_.index()) {
        case 0: return Kind::Null;
        case 1: return Kind::Bool;
        case 2:
        case 3: return Kind::Integer;
        case 4: return Kind::Double;
        case 5: return Kind::String;
        case 6: return Kind::Array;
        default: return Kind::Object;
    }
}

bool Value::GetBool() const {
    if (const auto* b = std::get_if<bool>(&data_)) return *b;
    WrongKind("a boolean", GetKind());
}

std::optional<int64_t> Value::GetInt64() const {
    if (const auto* i = std::get_if<int64_t>(&data_)) return *i;
    return std::nullopt;  // a uint64_t alternative is always above INT64_MAX
}

std::optional<uint64_t> Value::GetUInt64() const {
    if (const auto* u = std::get_if<uint64_t>(&data_)) return *u;
    // A signed value converts only when it is not negative, so -1 gives nothing rather than a huge
    // number.
    if (const auto* i = std::get_if<int64_t>(&data_); i && *i >= 0) return static_cast<uint64_t>(*i);
    return std::nullopt;
}

double Value::GetDouble() const {
    if (const auto* d = std::get_if<double>(&data_)) return *d;
    WrongKind("a double", GetKind());
}

const std::string& Value::GetString() const {
    if (const auto* s = std::get_if<std::string>(&data_)) return *s;
    WrongKind("text", GetKind());
}

const Value::Array& Value::GetArray() const {
    if (const auto* a = std::get_if<Array>(&data_)) return *a;
    WrongKind("an array", GetKind());
}

Value::Array& Value::GetArray() {
    if (auto* a = std::get_if<Array>(&data_)) return *a;
    WrongKind("an array", GetKind());
}

const Value::Object& Value::GetObject() const {
    if (const auto* o = std::get_if<Object>(&data_)) return *o;
    WrongKind("an object", GetKind());
}

Value::Object& Value::GetObject() {
    if (auto* o = std::get_if<Object>(&data_)) return *o;
    WrongKind("an object", GetKind());
}

// Counts repeated names separately, and gives 0 for a value that is neither an array nor an object
// instead of throwing.
size_t Value::Size() const {
    if (const auto* a = std::get_if<Array>(&data_)) return a->size();
    if (const auto* o = std::get_if<Object>(&data_)) return o->size();
    return 0;
}

const Value* Value::Find(std::string_view name) const {
    const auto& members = GetObject();
    // Searches from the back, so the last of several members with the same name wins. The cost
    // grows with the number of members. Calling this on anything but an object throws, through
    // GetObject.
    for (auto it = members.rbegin(); it != members.rend(); ++it)
        if (it->name == name) return &it->value;
    return nullptr;
}

Value* Value::Find(std::string_view name) {
    // The cast only takes off the const added on this line; the object itself is not const in this
    // overload.
    return const_cast<Value*>(std::as_const(*this).Find(name));
}

Value& Value::Set(std::string_view name, Value value) {
    // Replaces in place, so the member keeps its position in the written text. With repeated names
    // only the last one changes, the same one Find returns.
    if (Value* existing = Find(name)) return *existing = std::move(value);
    return Append(std::string(name), std::move(value));
}

// Adds without looking for the name, which avoids Set's search but can create a duplicate that
// hides the earlier member from Find.
Value& Value::Append(std::string name, Value value) {
    auto& members = GetObject();
    members.push_back({std::move(name), std::move(value)});
    return members.back().value;
}

Value& Value::Push(Value value) {
    auto& items = GetArray();
    items.push_back(std::move(value));
    return items.back();
}

bool operator==(const Value& a, const Value& b) {
    // Compares the stored alternative first, so the integer 1 and the double 1.0 are unequal.
    if (a.data_.index() != b.data_.index()) return false;
    if (const auto* x = std::get_if<double>(&a.data_)) {
        const double y = std::get<double>(b.data_);
        // Any two NaNs count as equal, unlike with the built-in ==, so a tree containing one can
        // equal its copy. Other doubles are compared by bits, which keeps 0.0 and -0.0 apart.
        if (std::isnan(*x) || std::isnan(y)) return std::isnan(*x) && std::isnan(y);
        return std::bit_cast<uint64_t>(*x) == std::bit_cast<uint64_t>(y);
    }
    return a.data_ == b.data_;
}

std::string FormatDouble(double value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    // to_chars rather than printf: the text must not follow the process's locale. The 15-digit
    // form files have always had is kept wherever it reads back as the same double and is no
    // longer; elsewhere (0.1 + 0.2, values near the largest double, which 15 digits round up to
    // infinity) the shortest text that reads back exactly.
    char fifteen[64];
    const auto a = std::to_chars(fifteen, fifteen + sizeof fifteen, value, std::chars_format::general, 15);
    char shortest[64];
    const auto b = std::to_chars(shortest, shortest + sizeof shortest, value, std::chars_format::general);
    double back = 0;
    const auto read = std::from_chars(fifteen, a.ptr, back);
    // A failed read, such as one that overflows, counts as not exact. The bit comparison also
    // requires the sign of zero to survive.
    const bool exact = read.ec == std::errc() && std::bit_cast<uint64_t>(back) == std::bit_cast<uint64_t>(value);
    std::string text = exact && a.ptr - fifteen <= b.ptr - shortest ? std::string(fifteen, a.ptr)
                                                                    : std::string(shortest, b.ptr);
    bool looksLikeDouble = false;
    for (char& c : text) {
        if (c == 'e') c = 'E';
        if (c == '.' || c == 'E') looksLikeDouble = true;
    }
    // Without this, 100.0 would be written as 100 and come back from ParseNumber as an integer.
    if (!looksLikeDouble) text += ".0";
    return text;
}

std::string Write(const Value& value) {
    std::string out;
    WriteValue(out, value);
    return out;
}

// The parser lives only for this call, and the strings in the result are copies, so the text may
// be released afterwards.
ParseResult Parse(std::string_view text) { return Parser(text).Run(); }

}  // namespace gatehold::platform::SaveJson
