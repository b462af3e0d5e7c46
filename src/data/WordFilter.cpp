/*
 * Finds banned words in a text and masks them. The words and the searched text both pass through
 * `fold`, so a plain byte comparison finds a word in any Latin case. `fromTable` hands its rows to
 * `fromRows`, which hands the words to the constructor; `contains` and `filter` then walk the text
 * character by character and ask `matchAt` at each start.
 */
#include "src/data/WordFilter.h"

#include <algorithm>
#include <cctype>
#include <set>

#include "engine/platform/Json.h"
#include "src/data/GameData.h"

namespace json = engine::json;

namespace {

std::string fold(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    // Only ASCII bytes change, so the folded text keeps its byte length and `filter` can use its
    // offsets in the original.
    if (static_cast<unsigned char>(c) < 0x80) c = static_cast<char>(std::tolower(c));
  }
  return out;
}

// The byte length of the UTF-8 character that starts with `lead`.
std::size_t charLength(unsigned char lead) {
  if (lead >= 0xF0) return 4;
  if (lead >= 0xE0) return 3;
  if (lead >= 0xC0) return 2;
  return 1;
}

}  // namespace

WordFilter::WordFilter(std::vector<std::string> words) {
  std::set<std::string> seen;
  for (auto& w : words) {
    std::string folded = fold(w);
    // An empty word would make `isBanned` true for an empty text.
    if (!folded.empty() && seen.insert(folded).second) words_.push_back(std::move(folded));
  }
  // `matchAt` returns its first hit: with "abc" before "ab", the text "abcd" gives 3, not 2.
  std::stable_sort(words_.begin(), words_.end(),
                   [](const std::string& a, const std::string& b) { return a.size() > b.size(); });
}

WordFilter WordFilter::fromRows(const json::Value& rows) {
  std::vector<std::string> words;
  if (rows.is_array()) {
    for (const auto& row : rows) {
      if (!row.is_object()) continue;
      for (auto it = row.begin(); it != row.end(); ++it) {
        // The same key comes back with each row; the constructor drops the repeats.
        words.push_back(it.key());
        words.push_back(json::toText(it.value()));
      }
    }
  }
  return WordFilter(std::move(words));
}

WordFilter WordFilter::fromTable() {
  return fromRows(gameData().getDataFromCSV("dirtywords"));
}

bool WordFilter::isBanned(std::string_view word) const {
  std::string folded = fold(word);
  return std::find(words_.begin(), words_.end(), folded) != words_.end();
}

std::size_t WordFilter::matchAt(std::string_view text, std::size_t at) const {
  for (const auto& w : words_) {
    if (text.compare(at, w.size(), w) == 0) return w.size();
  }
  return 0;
}

bool WordFilter::contains(std::string_view text) const {
  std::string folded = fold(text);
  for (std::size_t at = 0; at < folded.size();
       at += charLength(static_cast<unsigned char>(folded[at]))) {
    if (matchAt(folded, at)) return true;
  }
  return false;
}

std::string WordFilter::filter(std::string_view text, std::string_view mask) const {
  std::string folded = fold(text);
  std::string out;
  std::size_t at = 0;
  while (at < folded.size()) {
    std::size_t len = matchAt(folded, at);
    if (len) {
      // One mask per character, not per byte: two three-byte characters give two masks.
      for (std::size_t i = 0; i < len; i += charLength(static_cast<unsigned char>(folded[at + i])))
        out += mask;
      at += len;
      continue;
    }
    std::size_t step =
        std::min(charLength(static_cast<unsigned char>(folded[at])), folded.size() - at);
    // Copied from the original, so unmasked text keeps its case.
    out.append(text.substr(at, step));
    at += step;
  }
  return out;
}
