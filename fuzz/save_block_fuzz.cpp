// libFuzzer target for the blocks' readers behind a valid save-file envelope: the first byte
// picks the block, the rest is its JSON text, encrypted before it is read.
// Build with -DGATEHOLD_FUZZ=ON and clang; run: save_block_fuzz fuzz/corpus/save_block
#include "fuzz/FuzzTarget.h"
#include "fuzz/SaveBlockFuzzCheck.h"

GATEHOLD_FUZZ_TARGET(gatehold::fuzz::CheckSaveBlockRead)
