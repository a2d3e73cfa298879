// libFuzzer target for the save-file JSON parser; build with -DGATEHOLD_FUZZ=ON and clang.
// Run: save_json_fuzz fuzz/corpus/save_json
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "fuzz/SaveJsonFuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::string problem = gatehold::fuzz::CheckSaveJsonRoundTrip(input);
    if (!problem.empty()) {
        std::fprintf(stderr, "%s\n", problem.c_str());
        std::abort();
    }
    return 0;
}
