// libFuzzer target for the save-file reader: Base64, decryption, the dialect and a block.
// Build with -DGATEHOLD_FUZZ=ON and clang; run: save_file_fuzz fuzz/corpus/save_file
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "fuzz/SaveFileFuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::string problem = gatehold::fuzz::CheckSaveFileRead(input);
    if (!problem.empty()) {
        std::fprintf(stderr, "%s\n", problem.c_str());
        std::abort();
    }
    return 0;
}
