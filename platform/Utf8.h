#pragma once
// UTF-8 one code point at a time, for text read from outside (save files, other players' names).
#include <string>
#include <string_view>

namespace gatehold::platform::utf8 {

inline constexpr char32_t kReplacement = 0xFFFD;

// One code point from UTF-8 at `pos`, advancing past it. An ill-formed sequence gives U+FFFD
// and advances past its longest well-formed prefix only (at least one byte), so one bad byte
// never swallows the good characters after it.
char32_t DecodeUtf8(std::string_view text, size_t& pos);
// `cp` as UTF-8.
void AppendUtf8(std::string& out, char32_t cp);

}  // namespace gatehold::platform::utf8
