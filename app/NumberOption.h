#pragma once
// The one reading of a whole number given on the command line, shared by every number option and
// argument of every command: decimal digits only (a leading '-' where the range goes below 0), so
// "0x10", "+5", "1e3", " 7" and a number beyond the range are all refused alike, with one line
// naming the option, the range and what was given, and exit code 2.
#include <CLI/CLI.hpp>
#include <cstdint>
#include <optional>
#include <string>
#include <type_traits>

namespace gatehold::app {

// `text` as a whole number from `min` to `max`; none for anything else.
std::optional<int64_t> ParseWholeNumber(const std::string& text, int64_t min, int64_t max);
std::optional<uint64_t> ParseWholeNumber(const std::string& text, uint64_t min, uint64_t max);

// `expected a whole number from MIN to MAX, got "TEXT"`.
std::string WholeNumberProblem(const std::string& text, const std::string& min, const std::string& max);

namespace detail {
template <class T>
using Wide = std::conditional_t<std::is_signed_v<T>, int64_t, uint64_t>;

template <class T>
T ReadWholeNumber(const std::string& name, const std::string& text, T min, T max) {
    const auto value = ParseWholeNumber(text, static_cast<Wide<T>>(min), static_cast<Wide<T>>(max));
    if (!value) throw CLI::ValidationError(name, WholeNumberProblem(text, std::to_string(min), std::to_string(max)));
    return static_cast<T>(*value);
}
}  // namespace detail

// A number option (`--seed`) or argument (`QUEST`) of `cmd` read into `target`: a T, or a
// std::optional<T> for a number that may be left out.
template <class T, class Target>
CLI::Option* AddNumberOption(CLI::App* cmd, const std::string& name, Target& target, T min, T max, const std::string& help) {
    static_assert(std::is_integral_v<T> && !std::is_same_v<T, bool>);
    static_assert(std::is_same_v<Target, T> || std::is_same_v<Target, std::optional<T>>);
    return cmd->add_option_function<std::string>(
        name, [name, &target, min, max](const std::string& text) { target = detail::ReadWholeNumber(name, text, min, max); },
        help + " (" + std::to_string(min) + " to " + std::to_string(max) + ")");
}

}  // namespace gatehold::app
