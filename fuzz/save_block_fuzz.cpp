// libFuzzer target for the blocks' readers behind a valid save-file envelope: the first byte
// picks the block, the rest is its JSON text, encrypted before it is read.
// Build with -DGATEHOLD_FUZZ=ON and clang; run: save_block_fuzz fuzz/corpus/save_block
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "fuzz/SaveBlockFuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::string problem = gatehold::fuzz::CheckSaveBlockRead(input);
    if (!problem.empty()) {
        std::fprintf(stderr, "%s\n", problem.c_str());
        std::abort();
    }
    return 0;
}
