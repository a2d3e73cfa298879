// libFuzzer target for the save-file JSON parser; build with -DGATEHOLD_FUZZ=ON and clang.
// Run: save_json_fuzz fuzz/corpus/save_json
#include "fuzz/FuzzTarget.h"
#include "fuzz/SaveJsonFuzzCheck.h"

GATEHOLD_FUZZ_TARGET(gatehold::fuzz::CheckSaveJsonRoundTrip)
