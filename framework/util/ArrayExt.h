#pragma once
// Helpers over fixed-size arrays: std::vector, std::array, std::span or a built-in array.
// As in ListExt, an absent result is an empty std::optional and random draws come from
// platform::Random (the default stream unless the caller passes its own).
#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <ranges>
#include <vector>

#include "framework/util/ListExt.h"
#include "platform/Random.h"

namespace gatehold {

struct ArrayExt {
    ArrayExt() = delete;

    template <std::ranges::forward_range Arr, class U>
    static void Fill(Arr&& array, const U& t) {
        for (auto&& element : array) element = t;
    }

    template <std::ranges::input_range Arr, class P>
    static std::optional<ext_detail::Elem<Arr>> Find(Arr&& array, P&& predict) {
        for (auto&& element : array)
            if (std::invoke(predict, element)) return element;
        return std::nullopt;
    }

    template <std::ranges::input_range Arr, class P>
    static std::vector<ext_detail::Elem<Arr>> FindAll(Arr&& array, P&& predict) {
        std::vector<ext_detail::Elem<Arr>> result;
        for (auto&& element : array)
            if (std::invoke(predict, element)) result.push_back(element);
        return result;
    }

    template <std::ranges::input_range Arr, class U>
    static bool Contains(Arr&& array, const U& t) {
        for (auto&& element : array)
            if (element == t) return true;
        return false;
    }

    // The first element with the smallest float key; a key equal to the largest float never wins.
    template <std::ranges::input_range Arr, class G>
    static std::optional<ext_detail::Elem<Arr>> Min(Arr&& array, G&& valueGetter) {
        float best = std::numeric_limits<float>::max();
        std::optional<ext_detail::Elem<Arr>> result;
        for (auto&& element : array) {
            const float key = static_cast<float>(std::invoke(valueGetter, element));
            if (key < best) {
                best = key;
                result = element;
            }
        }
        return result;
    }

    // A uniformly drawn element that is not equal to `except` (no element is excluded when
    // `except` is empty). A one-element array gives its element even when it equals `except`;
    // otherwise the candidates are filtered before the draw, and nothing is left only when every
    // element equals `except`.
    template <std::ranges::random_access_range Arr>
    static std::optional<ext_detail::Elem<Arr>> Random(Arr&& array,
                                                       const std::optional<ext_detail::Elem<Arr>>& except,
                                                       platform::Random& rng = platform::Random::Default()) {
        const auto n = static_cast<size_t>(std::ranges::size(array));
        auto at = [&](size_t i) -> ext_detail::Elem<Arr> { return std::ranges::begin(array)[static_cast<std::ptrdiff_t>(i)]; };
        if (n == 0) return std::nullopt;
        if (n == 1) return at(0);
        if (!except) return at(static_cast<size_t>(rng.Range(0, static_cast<int32_t>(n))));
        std::vector<size_t> candidates;
        candidates.reserve(n);
        for (size_t i = 0; i < n; ++i)
            if (!(at(i) == *except)) candidates.push_back(i);
        if (candidates.empty()) return std::nullopt;
        if (candidates.size() == 1) return at(candidates.front());
        return at(candidates[static_cast<size_t>(rng.Range(0, static_cast<int32_t>(candidates.size())))]);
    }

    template <std::ranges::random_access_range Arr>
    static std::optional<ext_detail::Elem<Arr>> Random(Arr&& array, platform::Random& rng = platform::Random::Default()) {
        return Random(std::forward<Arr>(array), std::nullopt, rng);
    }
};

}  // namespace gatehold
