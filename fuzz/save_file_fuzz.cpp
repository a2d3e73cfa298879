// libFuzzer target for the save-file reader: Base64, decryption, the dialect and a block.
// Build with -DGATEHOLD_FUZZ=ON and clang; run: save_file_fuzz fuzz/corpus/save_file
#include "fuzz/FuzzTarget.h"
#include "fuzz/SaveFileFuzzCheck.h"

GATEHOLD_FUZZ_TARGET(gatehold::fuzz::CheckSaveFileRead)
