#pragma once
// Helpers over sequences and lists that the whole game uses.
//
// Conventions:
// - "Sequence" forms take any input range (vectors, spans, views); "list" forms take a std::vector.
// - Items come back by value. A result that may be absent is a std::optional<T> for every element
//   type, pointers included: a list of pointers may hold nullptr entries, and an empty optional keeps
//   "nothing picked" apart from "picked a null entry".
// - Getters and predicates go through std::invoke, so member pointers (&Card::id) work as keys.
// - Random draws come from platform::Random: the default stream unless the caller passes its own.
// - Errors: Pop/Shift/PopRandom on an empty list throw std::out_of_range("List is empty!"); bad
//   indices throw std::out_of_range; a null key in ToMap/ToListMap throws std::invalid_argument.
//
// "Null" for an element or key is decided by NullTraits: raw and smart pointers, std::optional and
// std::function are nullable out of the box; other handle types can specialise NullTraits.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <ranges>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/Random.h"

namespace gatehold {

template <class T>
struct NullTraits {
    static constexpr bool kNullable = false;
    static constexpr bool IsNull(const T&) { return false; }
};
template <class T>
struct NullTraits<T*> {
    static constexpr bool kNullable = true;
    static constexpr bool IsNull(const T* p) { return p == nullptr; }
};
template <>
struct NullTraits<std::nullptr_t> {
    static constexpr bool kNullable = true;
    static constexpr bool IsNull(std::nullptr_t) { return true; }
};
template <class T>
struct NullTraits<std::shared_ptr<T>> {
    static constexpr bool kNullable = true;
    static bool IsNull(const std::shared_ptr<T>& p) { return p == nullptr; }
};
template <class T, class D>
struct NullTraits<std::unique_ptr<T, D>> {
    static constexpr bool kNullable = true;
    static bool IsNull(const std::unique_ptr<T, D>& p) { return p == nullptr; }
};
template <class T>
struct NullTraits<std::optional<T>> {
    static constexpr bool kNullable = true;
    static constexpr bool IsNull(const std::optional<T>& v) { return !v.has_value(); }
};
template <class F>
struct NullTraits<std::function<F>> {
    static constexpr bool kNullable = true;
    static bool IsNull(const std::function<F>& f) { return !f; }
};

template <class T>
bool IsNull(const T& value) {
    return NullTraits<std::remove_cvref_t<T>>::IsNull(value);
}

namespace ext_detail {
template <class Seq>
using Elem = std::ranges::range_value_t<Seq>;

template <class G, class Seq>
using Key = std::remove_cvref_t<std::invoke_result_t<G&, std::ranges::range_reference_t<Seq>>>;

template <class K>
void ThrowIfNullKey(const K& key) {
    if (IsNull(key)) throw std::invalid_argument("Key is null");
}

[[noreturn]] inline void ThrowListEmpty() { throw std::out_of_range("List is empty!"); }

template <class Seq, class T>
bool Contains(const Seq& seq, const T& item) {
    for (const auto& e : seq)
        if (e == item) return true;
    return false;
}
}  // namespace ext_detail

struct ListExt {
    ListExt() = delete;

    // ---- sequence forms -----------------------------------------------------------------------

    // Calls action(item), or action(item, index) when the action takes an index (counting from 0).
    template <std::ranges::input_range Seq, class F>
    static void ForEach(Seq&& sequence, F&& action) {
        if constexpr (std::is_invocable_v<F&, std::ranges::range_reference_t<Seq>, int>) {
            int index = 0;
            for (auto&& item : sequence) std::invoke(action, item, index++);
        } else {
            for (auto&& item : sequence) std::invoke(action, item);
        }
    }

    template <std::ranges::input_range Seq, class G>
    static auto Map(Seq&& sequence, G&& getter) {
        std::vector<ext_detail::Key<G, Seq>> result;
        if constexpr (std::ranges::sized_range<Seq>) result.reserve(std::ranges::size(sequence));
        for (auto&& item : sequence) result.push_back(std::invoke(getter, item));
        return result;
    }

    // The matching items in order, at most maxAmount of them; stops scanning once it has them.
    template <std::ranges::input_range Seq, class P>
    static std::vector<ext_detail::Elem<Seq>> FindAll(Seq&& sequence, P&& predict,
                                                      int32_t maxAmount = std::numeric_limits<int32_t>::max()) {
        std::vector<ext_detail::Elem<Seq>> result;
        if (maxAmount <= 0) return result;
        for (auto&& item : sequence) {
            if (!std::invoke(predict, item)) continue;
            result.push_back(item);
            if (static_cast<int64_t>(result.size()) >= maxAmount) break;
        }
        return result;
    }

    template <std::ranges::input_range Seq, class G, class K = ext_detail::Key<G, Seq>>
    static std::optional<ext_detail::Elem<Seq>> Max(Seq&& sequence, G&& valueGetter,
                                                    const std::type_identity_t<K>& initValue) {
        K best = initValue;
        std::optional<ext_detail::Elem<Seq>> result;
        for (auto&& item : sequence) {
            K key = std::invoke(valueGetter, item);
            if (best < key) {  // strictly greater: ties keep the earlier item
                best = std::move(key);
                result = item;
            }
        }
        return result;
    }

    template <std::ranges::input_range Seq, class G, class K = ext_detail::Key<G, Seq>>
    static std::optional<ext_detail::Elem<Seq>> Min(Seq&& sequence, G&& valueGetter,
                                                    const std::type_identity_t<K>& initValue) {
        K best = initValue;
        std::optional<ext_detail::Elem<Seq>> result;
        for (auto&& item : sequence) {
            K key = std::invoke(valueGetter, item);
            if (key < best) {
                best = std::move(key);
                result = item;
            }
        }
        return result;
    }

    // Numeric keys; the start value defaults to the key type's most negative value, so an item
    // whose key is exactly that value is never chosen.
    template <std::ranges::input_range Seq, class G, class K = ext_detail::Key<G, Seq>>
        requires std::is_arithmetic_v<K>
    static std::optional<ext_detail::Elem<Seq>> MaxBy(Seq&& sequence, G&& valueGetter,
                                                      std::type_identity_t<K> maxValue = std::numeric_limits<K>::lowest()) {
        return Max(std::forward<Seq>(sequence), std::forward<G>(valueGetter), maxValue);
    }

    template <std::ranges::input_range Seq, class G, class K = ext_detail::Key<G, Seq>>
        requires std::is_arithmetic_v<K>
    static std::optional<ext_detail::Elem<Seq>> MinBy(Seq&& sequence, G&& valueGetter,
                                                      std::type_identity_t<K> minValue = std::numeric_limits<K>::max()) {
        return Min(std::forward<Seq>(sequence), std::forward<G>(valueGetter), minValue);
    }

    // key -> item; a later item with the same key replaces the earlier one. The map type defaults
    // to std::map<K, T> and can be chosen: ToMap<std::unordered_map<int, Card>>(cards, &Card::id).
    template <class MapT = void, std::ranges::input_range Seq, class KG>
    static auto ToMap(Seq&& sequence, KG&& keyGetter) {
        using K = ext_detail::Key<KG, Seq>;
        using M = std::conditional_t<std::is_void_v<MapT>, std::map<K, ext_detail::Elem<Seq>>, MapT>;
        M result;
        for (auto&& item : sequence) {
            K key = std::invoke(keyGetter, item);
            ext_detail::ThrowIfNullKey(key);
            result.insert_or_assign(std::move(key), item);
        }
        return result;
    }

    template <class MapT = void, std::ranges::input_range Seq, class KG, class VG>
    static auto ToMap(Seq&& sequence, KG&& keyGetter, VG&& valueGetter) {
        using K = ext_detail::Key<KG, Seq>;
        using V = ext_detail::Key<VG, Seq>;
        using M = std::conditional_t<std::is_void_v<MapT>, std::map<K, V>, MapT>;
        M result;
        for (auto&& item : sequence) {
            K key = std::invoke(keyGetter, item);
            ext_detail::ThrowIfNullKey(key);
            result.insert_or_assign(std::move(key), std::invoke(valueGetter, item));
        }
        return result;
    }

    // key -> the items with that key, in sequence order.
    template <class MapT = void, std::ranges::input_range Seq, class KG>
    static auto ToListMap(Seq&& sequence, KG&& keyGetter) {
        using K = ext_detail::Key<KG, Seq>;
        using M = std::conditional_t<std::is_void_v<MapT>, std::map<K, std::vector<ext_detail::Elem<Seq>>>, MapT>;
        M result;
        for (auto&& item : sequence) {
            K key = std::invoke(keyGetter, item);
            ext_detail::ThrowIfNullKey(key);
            result[std::move(key)].push_back(item);
        }
        return result;
    }

    template <class MapT = void, std::ranges::input_range Seq, class KG, class VG>
    static auto ToListMap(Seq&& sequence, KG&& keyGetter, VG&& valueGetter) {
        using K = ext_detail::Key<KG, Seq>;
        using V = ext_detail::Key<VG, Seq>;
        using M = std::conditional_t<std::is_void_v<MapT>, std::map<K, std::vector<V>>, MapT>;
        M result;
        for (auto&& item : sequence) {
            K key = std::invoke(keyGetter, item);
            ext_detail::ThrowIfNullKey(key);
            result[std::move(key)].push_back(std::invoke(valueGetter, item));
        }
        return result;
    }

    // ---- list forms ---------------------------------------------------------------------------

    // Takes the matching items out of the list; every item equal to one of them goes too.
    template <class T, class P>
    static std::vector<T> PopAll(std::vector<T>& list, P&& predicate) {
        std::vector<T> found = FindAll(list, std::forward<P>(predicate));
        RemoveAll(list, found);
        return found;
    }

    // Removes every item that subList contains; returns how many were removed.
    template <class T, std::ranges::input_range Sub>
    static int RemoveAll(std::vector<T>& list, const Sub& subList) {
        const auto before = list.size();
        if constexpr (std::is_same_v<std::remove_cvref_t<Sub>, std::vector<T>>) {
            if (&subList == &list) {  // erase_if would read the list while compacting it
                list.clear();
                return static_cast<int>(before);
            }
        }
        std::erase_if(list, [&](const T& item) { return ext_detail::Contains(subList, item); });
        return static_cast<int>(before - list.size());
    }

    // The items from fromIdx to the end; a negative fromIdx throws std::out_of_range.
    template <class T>
    static std::vector<T> SubList(const std::vector<T>& list, int fromIdx) {
        if (fromIdx < 0) throw std::out_of_range("SubList: negative start index");
        if (static_cast<size_t>(fromIdx) >= list.size()) return {};
        return std::vector<T>(list.begin() + fromIdx, list.end());
    }

    // Up to `amount` items from fromIdx on. With allowLoop the walk wraps to the start and stops
    // before reaching fromIdx again, so no item is taken twice.
    template <class T>
    static std::vector<T> SubList(const std::vector<T>& list, int fromIdx, int amount, bool allowLoop = false) {
        if (fromIdx < 0) throw std::out_of_range("SubList: negative start index");
        const size_t n = list.size();
        const auto from = static_cast<size_t>(fromIdx);
        if (from >= n || amount < 1) return {};
        const size_t available = allowLoop ? n : n - from;
        const size_t take = std::min(static_cast<size_t>(amount), available);
        std::vector<T> result;
        result.reserve(take);
        for (size_t i = 0; i < take; ++i) result.push_back(list[(from + i) % n]);
        return result;
    }

    template <class T>
    static std::vector<T>& Unshift(std::vector<T>& list, const std::type_identity_t<T>& t) {
        list.insert(list.begin(), t);
        return list;
    }

    // Out-of-range indices are ignored on purpose: callers replace slots that may not exist yet.
    template <class T>
    static void Replace(std::vector<T>& list, const std::type_identity_t<T>& t, int index) {
        if (index >= 0 && static_cast<size_t>(index) < list.size()) list[static_cast<size_t>(index)] = t;
    }

    template <class T>
    static T Pop(std::vector<T>& list) {
        if (list.empty()) ext_detail::ThrowListEmpty();
        T item = std::move(list.back());
        list.pop_back();
        return item;
    }

    template <class T>
    static T Shift(std::vector<T>& list) {
        if (list.empty()) ext_detail::ThrowListEmpty();
        T item = std::move(list.front());
        list.erase(list.begin());
        return item;
    }

    // Removes and returns a uniformly drawn item (the drawn position itself, not an equal item).
    // A single item is taken without a draw.
    template <class T>
    static T PopRandom(std::vector<T>& list, platform::Random& rng = platform::Random::Default()) {
        if (list.empty()) ext_detail::ThrowListEmpty();
        if (list.size() == 1) return Pop(list);
        const auto index = static_cast<size_t>(rng.Range(0, static_cast<int32_t>(list.size())));
        T item = std::move(list[index]);
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(index));
        return item;
    }

    // A uniformly drawn item that is not among `excepts`, or nothing when no such item exists.
    // The candidates are filtered first, so the draw always ends. A one-item list with no excepts,
    // or with a null first except, gives its item regardless of the other excepts.
    template <class T>
    static std::optional<T> Random(const std::vector<T>& list, const std::vector<std::type_identity_t<T>>& excepts,
                                   platform::Random& rng = platform::Random::Default()) {
        if (list.empty()) return std::nullopt;
        if (list.size() == 1 && (excepts.empty() || IsNull(excepts.front()))) return list.front();
        std::vector<size_t> candidates;
        candidates.reserve(list.size());
        for (size_t i = 0; i < list.size(); ++i)
            if (!ext_detail::Contains(excepts, list[i])) candidates.push_back(i);
        if (candidates.empty()) return std::nullopt;
        if (candidates.size() == 1) return list[candidates.front()];
        return list[candidates[static_cast<size_t>(rng.Range(0, static_cast<int32_t>(candidates.size())))]];
    }

    template <class T>
    static std::optional<T> Random(const std::vector<T>& list, platform::Random& rng = platform::Random::Default()) {
        return Random(list, std::vector<T>{}, rng);
    }

    // Unbiased in-place shuffle: position p swaps with a position drawn from p to the end.
    template <class T>
    static void Shuffle(std::vector<T>& list, platform::Random& rng = platform::Random::Default()) {
        const auto n = static_cast<int32_t>(list.size());
        for (int32_t p = 0; p + 1 < n; ++p) {
            const int32_t j = rng.Range(p, n);
            if (j != p) std::swap(list[static_cast<size_t>(p)], list[static_cast<size_t>(j)]);
        }
    }

    // Keys are compared with <, never subtracted (a difference of two ints can overflow).
    // Equal keys keep their order, although no caller may rely on that.
    template <class T, class G>
    static void SortAsc(std::vector<T>& list, G&& getter) {
        std::stable_sort(list.begin(), list.end(), [&](const T& a, const T& b) {
            return std::invoke(getter, a) < std::invoke(getter, b);
        });
    }

    template <class T, class G>
    static void SortDesc(std::vector<T>& list, G&& getter) {
        std::stable_sort(list.begin(), list.end(), [&](const T& a, const T& b) {
            return std::invoke(getter, b) < std::invoke(getter, a);
        });
    }

    // The item after `from` (an item not in the list counts as before the first). Past the end:
    // nothing, or the first item with `loop`; `loop` on an empty list throws std::out_of_range.
    template <class T>
    static std::optional<T> Next(const std::vector<T>& list, const std::type_identity_t<T>& from, bool loop = false) {
        const auto it = std::find(list.begin(), list.end(), from);
        const size_t next = it == list.end() ? 0 : static_cast<size_t>(it - list.begin()) + 1;
        if (next < list.size()) return list[next];
        if (!loop) return std::nullopt;
        return list.at(0);
    }

    // getter(item after the first item whose getter value equals `from`). A value not found counts
    // as before the first item; past the end it wraps with `loop` and stays on the last item
    // without. An empty list throws std::out_of_range.
    template <class T, class G>
        requires std::invocable<G&, const T&>
    static auto Next(const std::vector<T>& list, const std::remove_cvref_t<std::invoke_result_t<G&, const T&>>& from,
                     G&& getter, bool loop = true) {
        using V = std::remove_cvref_t<std::invoke_result_t<G&, const T&>>;
        if (list.empty()) throw std::out_of_range("Next: list is empty");
        size_t next = 0;
        for (size_t i = 0; i < list.size(); ++i) {
            if (V(std::invoke(getter, list[i])) == from) {
                next = i + 1;
                break;
            }
        }
        next = loop ? next % list.size() : std::min(next, list.size() - 1);
        return V(std::invoke(getter, list[next]));
    }
};

}  // namespace gatehold
