// WordFilter: the banned words of the `dirtywords` table and their search in a player's text.
// The table has no header row: every row's single cell is a word, and the shared key, the
// first word of the list, is a word too. The filter is a courtesy; the server decides.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/JsonFwd.h"

class WordFilter {
 public:
  // The words of a header-less word list (the rows of `dirtywords`).
  static WordFilter fromRows(const engine::json::Value& rows);
  // The words of the store's `dirtywords` table.
  static WordFilter fromTable();

  explicit WordFilter(std::vector<std::string> words = {});

  std::size_t size() const { return words_.size(); }
  bool isBanned(std::string_view word) const;
  // True when a banned word stands anywhere in the text (Latin letters match in any case).
  bool contains(std::string_view text) const;
  // The text with every character of every banned word found replaced by `mask`; the
  // longest word wins where several start at one place.
  std::string filter(std::string_view text, std::string_view mask = "*") const;

 private:
  // The length in bytes of the longest banned word starting at `at`, or 0.
  std::size_t matchAt(std::string_view text, std::size_t at) const;
  std::vector<std::string> words_;  // folded, longest first
};
