#pragma once
// The property the save-file fuzz target holds: any bytes given as a save file are either
// refused with an error or read into a block; a block that was read writes out to a text that
// reads back into the same text. Nothing crashes or reads out of bounds on the way.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/data/SaveFileCodec.h"
#include "framework/data/SaveSerializer.h"
#include "framework/values/StatValue.h"
#include "platform/DateTime.h"
#include "platform/SaveJson.h"

namespace gatehold::fuzz {

// Not the game's password: the seed corpus is encrypted under this one.
inline constexpr std::string_view kFuzzPassword = "fuzzcorpus";

struct FuzzRecord {
    StatValue value;
    std::vector<uint8_t> bytes;
    template <class V>
    void Visit(V& v) {
        v("value", value);
        v("bytes", bytes);
    }
};

// Members of every kind a real block uses.
struct FuzzBlock {
    static constexpr const char* kTypeName = "FuzzBlock";
    std::optional<std::string> uid;
    std::string name;
    bool flag = false;
    int32_t level = 1;
    int64_t endTime = 0;
    double balance = 0;
    platform::DateTime day;
    std::vector<int32_t> ids;
    std::map<int32_t, FuzzRecord> stats;
    std::map<std::string, int32_t> named;
    template <class V>
    void Visit(V& v) {
        v("uid", uid);
        v("name", name);
        v("flag", flag);
        v("level", level);
        v("endTime", endTime);
        v("balance", balance);
        v("day", day);
        v("ids", ids);
        v("stats", stats);
        v("named", named);
    }
};

// "" when the property holds, else what broke.
inline std::string CheckSaveFileRead(std::string_view file) {
    std::string error;
    auto json = SaveFileCodec::Decode(file, kFuzzPassword, error);
    if (!json) return error.empty() ? "a refused file gave no reason" : "";
    auto parsed = platform::SaveJson::Parse(*json);
    if (!parsed.value) return "";
    FuzzBlock block;
    try {
        FromSaveTop(*parsed.value, block, FuzzBlock::kTypeName);
    } catch (const SaveFormatError&) {
        return "";
    }
    const std::string first = platform::SaveJson::Write(ToSaveTop(block, FuzzBlock::kTypeName));
    auto again = platform::SaveJson::Parse(first);
    if (!again.value) return "a written block does not parse: " + first;
    FuzzBlock copy;
    try {
        FromSaveTop(*again.value, copy, FuzzBlock::kTypeName);
    } catch (const SaveFormatError& e) {
        return std::string("a written block does not read back: ") + e.what();
    }
    const std::string second = platform::SaveJson::Write(ToSaveTop(copy, FuzzBlock::kTypeName));
    if (first != second) return "a block changed on its way through a file: " + first + " / " + second;
    return "";
}

}  // namespace gatehold::fuzz
