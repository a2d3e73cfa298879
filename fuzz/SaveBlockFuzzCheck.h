#pragma once
// The property the save-block fuzz target holds. Its input is a block's JSON text behind one
// selector byte that picks the block; the text is put in a real, valid save-file envelope first,
// so that the runs reach the dialect and the block's reader instead of failing to decrypt.
// The envelope gives back exactly the text that went in; the text is then refused (it does not
// parse, or does not fit the block) or read into the block, and a block that was read writes a
// text that reads back into the same text. Nothing crashes or reads out of bounds on the way.
#include <cstddef>
#include <exception>
#include <memory>
#include <string>
#include <string_view>

#include "framework/data/BasicUserData.h"
#include "framework/data/SaveFileCodec.h"
#include "framework/data/UserData.h"
#include "framework/data/UserSaveData.h"
#include "framework/items/UserCurrency.h"
#include "framework/items/UserInventory.h"
#include "framework/time/UserTimer.h"
#include "platform/SaveJson.h"
#include "progression/quests/UserQuest.h"
#include "services/UserStore.h"

namespace gatehold::fuzz {

// Not the game's password.
inline constexpr std::string_view kBlockFuzzPassword = "fuzzblocks";
inline constexpr size_t kFuzzedBlockCount = 8;

// The block a selector byte picks ('0' to '7' in the seeds; any byte picks one).
inline std::unique_ptr<BaseUserData> MakeFuzzedBlock(unsigned char selector) {
    switch (static_cast<unsigned char>(selector - '0') % kFuzzedBlockCount) {
        case 0: return std::make_unique<BasicUserData>();
        case 1: return std::make_unique<UserData>();
        case 2: return std::make_unique<UserCurrency>();
        case 3: return std::make_unique<UserTimer>();
        case 4: return std::make_unique<UserInventory>();
        case 5: return std::make_unique<UserStore>();
        case 6: return std::make_unique<UserSaveData>();
        default: return std::make_unique<UserQuest>();
    }
}

// What a block's reader answers for a value: "" when it fits, else why not.
inline std::string ReadBlock(BaseUserData& block, const platform::SaveJson::Value& value, bool& fits) {
    fits = false;
    try {
        block.FromSaveValue(value);
        fits = true;
    } catch (const SaveFormatError&) {
    } catch (const std::exception& e) {
        // The store catches these too, but a reader should say why in its own words.
        return std::string("the reader threw something else than a format error: ") + e.what();
    }
    return "";
}

// "" when the property holds, else what broke.
inline std::string CheckSaveBlockRead(std::string_view input) {
    if (input.empty()) return "";
    const unsigned char selector = static_cast<unsigned char>(input.front());
    const std::string_view text = input.substr(1);
    std::string error;
    const auto json = SaveFileCodec::Decode(SaveFileCodec::Encode(text, kBlockFuzzPassword), kBlockFuzzPassword, error);
    if (!json) return "a valid envelope did not open: " + error;
    if (*json != text) return "the envelope changed the text";
    auto parsed = platform::SaveJson::Parse(*json);
    if (!parsed.value) return "";
    auto block = MakeFuzzedBlock(selector);
    bool fits = false;
    if (auto problem = ReadBlock(*block, *parsed.value, fits); !problem.empty() || !fits) return problem;
    const std::string first = platform::SaveJson::Write(block->ToSaveValue());
    auto again = platform::SaveJson::Parse(first);
    if (!again.value) return "a written block does not parse: " + first;
    auto copy = MakeFuzzedBlock(selector);
    if (auto problem = ReadBlock(*copy, *again.value, fits); !problem.empty()) return problem;
    if (!fits) return "a written block does not read back: " + first;
    const std::string second = platform::SaveJson::Write(copy->ToSaveValue());
    if (first != second) return "a block changed on its way through a file: " + first + " / " + second;
    return "";
}

}  // namespace gatehold::fuzz
