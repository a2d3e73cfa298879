#pragma once
// Short number text for every amount on screen: 1234 -> "1.23K", 10^15 -> "1.00aa".
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Random.h"

namespace gatehold {

class NumberExt {
public:
    NumberExt() = delete;

    // Groups of three digits beyond the first `digit` characters are replaced by a unit code
    // ("", "K", "M", "B", "T", "aa" .. "zz"); a head longer than three characters gets thousands
    // separators; `precision` digits after the head follow a "." and are cut, never rounded.
    // A `digit` below 3 returns the text unchanged. Text needing more units than the code table
    // holds throws std::out_of_range.
    static std::string ToShortString(const std::string& str, int digit = 4, int precision = 0);
    static std::string ToShortString(int32_t value, int digit = 3);
    // The fraction is shown only above 999.
    static std::string ToShortString(int64_t value, int digit = 3, int precision = 2);
    // Rounded to a whole number, halves away from zero; the fraction is shown only from 1000 on
    // (measured before rounding, so 999.5 gives "1K").
    static std::string ToShortString(double value, int digit = 3, int precision = 2);
    static std::string ToShortString(float value, int digit = 3, int precision = 2);

    // a * 10^8 + (b mod 10^8) with a, b uniform in [0, 2^31 - 1).
    static double RandomValue(platform::Random& rng = platform::Random::Default());

    // The unit codes, built on first use: "", "K", "M", "B", "T", then every pair of letters.
    static const std::vector<std::string>& ExponentCodes();

private:
    static inline std::vector<std::string> exponentCodes;
    static inline bool init = false;
    static constexpr std::string_view alphabe = "abcdefghijklmnopqrstuvwxyz";
    static constexpr int maxCharDigit = 2;
};

}  // namespace gatehold
