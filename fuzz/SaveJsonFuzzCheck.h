#pragma once
// The property the save-file parser must keep for any input, shared by the fuzz target and the
// test that replays the seed corpus: parsing never fails badly, and whatever parses is written
// as ASCII that parses back to the same document and is then written identically.
#include <string>
#include <string_view>

#include "platform/SaveJson.h"

namespace gatehold::fuzz {

namespace detail {

// Equal except that doubles need only agree in their written form: 15 significant digits do not
// hold every double, so the first write may move a double to its nearest 15-digit neighbour.
inline bool SameAfterWrite(const platform::SaveJson::Value& a, const platform::SaveJson::Value& b) {
    using Kind = platform::SaveJson::Value::Kind;
    if (a.GetKind() != b.GetKind()) return false;
    switch (a.GetKind()) {
        case Kind::Double: return platform::SaveJson::FormatDouble(a.GetDouble()) == platform::SaveJson::FormatDouble(b.GetDouble());
        case Kind::Array: {
            const auto& x = a.GetArray();
            const auto& y = b.GetArray();
            if (x.size() != y.size()) return false;
            for (size_t i = 0; i < x.size(); ++i)
                if (!SameAfterWrite(x[i], y[i])) return false;
            return true;
        }
        case Kind::Object: {
            const auto& x = a.GetObject();
            const auto& y = b.GetObject();
            if (x.size() != y.size()) return false;
            for (size_t i = 0; i < x.size(); ++i)
                if (x[i].name != y[i].name || !SameAfterWrite(x[i].value, y[i].value)) return false;
            return true;
        }
        default: return a == b;
    }
}

}  // namespace detail

// Empty when the property holds for `input`, else what broke.
inline std::string CheckSaveJsonRoundTrip(std::string_view input) {
    namespace SaveJson = platform::SaveJson;
    const auto first = SaveJson::Parse(input);
    if (!first) {
        if (first.error.message.empty()) return "a parse error without a message";
        if (first.error.offset > input.size()) return "a parse error offset past the end of the text";
        return {};
    }
    const std::string text = SaveJson::Write(*first.value);
    for (char c : text)
        if (static_cast<unsigned char>(c) > 127) return "the writer produced a byte above 127: " + text;
    const auto second = SaveJson::Parse(text);
    if (!second) return "the written text does not parse (" + second.error.message + "): " + text;
    if (!detail::SameAfterWrite(*first.value, *second.value)) return "the written text parses to another document: " + text;
    const std::string again = SaveJson::Write(*second.value);
    if (again != text) return "the second write differs: " + text + " then " + again;
    return {};
}

}  // namespace gatehold::fuzz
