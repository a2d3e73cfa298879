#pragma once
// Helpers over std::map and std::unordered_map.
#include <functional>
#include <type_traits>
#include <utility>

#include "framework/util/ListExt.h"

namespace gatehold {

struct DictionaryExt {
    DictionaryExt() = delete;

    // The value under k, created and stored first when k is absent: by creator(k), or default-made
    // when there is no creator (an empty std::function counts as none). Returns a pointer into the
    // map so the caller can fill the value in place; for nullable keys (pointers, smart pointers,
    // optionals) a null k returns nullptr and stores nothing.
    template <class Map>
    static typename Map::mapped_type* GetOrCreate(Map& dict, const typename Map::key_type& k) {
        if (IsNull(k)) return nullptr;
        return &dict.try_emplace(k).first->second;
    }

    template <class Map, class Creator>
        requires std::is_invocable_r_v<typename Map::mapped_type, Creator&, const typename Map::key_type&>
    static typename Map::mapped_type* GetOrCreate(Map& dict, const typename Map::key_type& k, Creator&& creator) {
        if (IsNull(k)) return nullptr;
        if (auto it = dict.find(k); it != dict.end()) return &it->second;
        if (IsNull(creator)) return &dict.try_emplace(k).first->second;
        return &dict.emplace(k, std::invoke(creator, k)).first->second;
    }
};

}  // namespace gatehold
