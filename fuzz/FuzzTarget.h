#pragma once
// The libFuzzer entry point every target shares: the input goes through the target's property
// check, and a broken property aborts with what broke, which the fuzzer records as a crash.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace gatehold::fuzz {

template <class Check>
int RunFuzzCheck(const uint8_t* data, size_t size, Check check) {
    const std::string problem = check(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!problem.empty()) {
        std::fprintf(stderr, "%s\n", problem.c_str());
        std::abort();
    }
    return 0;
}

}  // namespace gatehold::fuzz

// Defines the target's entry point over a `std::string (std::string_view)` check.
#define GATEHOLD_FUZZ_TARGET(check)                                                 \
    extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {       \
        return gatehold::fuzz::RunFuzzCheck(data, size, [](std::string_view input) { \
            return check(input);                                                    \
        });                                                                         \
    }
