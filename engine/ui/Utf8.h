// UTF-8 helpers for the text widgets: decoding into code points (a bad byte becomes U+FFFD, so
// text from outside never breaks layout), encoding back, and counting characters.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace engine::utf8 {

std::vector<char32_t> decode(std::string_view text);
void append(std::string& out, char32_t cp);
std::string encode(const std::vector<char32_t>& cps, std::size_t from = 0,
                   std::size_t to = static_cast<std::size_t>(-1));
// Number of characters (code points) in the text.
std::size_t length(std::string_view text);
// The first `n` characters.
std::string prefix(std::string_view text, std::size_t n);

}  // namespace engine::utf8
