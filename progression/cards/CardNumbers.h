#pragma once
// How the card screens write a hero's numbers. A number without a format reads as the shortest
// text that gives the same float back ("1.5", "20", "0.125"). A format is a pattern of digit
// places with literal text around it: "0" whole, "0.00" two decimals, "0%" a fraction as a
// percentage; halves round away from zero. A hero's effect unit is used as such a pattern when it
// holds a digit place; otherwise it is a unit written after the number ("12 dmg/s", "4s"), "%"
// showing a fraction as a percentage.
#include <string>

namespace gatehold {

class CardNumbers {
public:
    CardNumbers() = delete;

    static std::string Plain(double value);
    static std::string Formatted(double value, const std::string& format);
    static std::string WithUnit(double value, const std::string& unit);
};

}  // namespace gatehold
