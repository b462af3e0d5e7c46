// LangList: a list of UI texts read by position from 1, as the string module keeps its lists.
// A position the list does not hold gives the empty text, never an error.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

class LangList {
 public:
  LangList() = default;
  LangList(std::initializer_list<std::string_view> texts) {
    for (auto t : texts) _texts.emplace_back(t);
  }

  // Position 1 is the first entry; 0 and positions past the end give "".
  const std::string& operator[](std::size_t pos) const {
    static const std::string kNone;
    return pos >= 1 && pos <= _texts.size() ? _texts[pos - 1] : kNone;
  }
  std::size_t size() const { return _texts.size(); }
  bool has(std::size_t pos) const { return pos >= 1 && pos <= _texts.size(); }
  // Replaces (or, past the end, adds with empty entries between) the entry at a position.
  void set(std::size_t pos, std::string_view text) {
    if (pos == 0) return;
    if (pos > _texts.size()) _texts.resize(pos);
    _texts[pos - 1] = std::string(text);
  }

 private:
  std::vector<std::string> _texts;
};
