// LangArg: one argument of a UI format function: a number, a text, or nothing. A number is
// joined into a text in its shortest decimal form (12, not 12.0; 12.5; at most 14 significant
// digits); a text is joined as it is; nothing joins as "".
#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/platform/JsonFwd.h"

class LangArg {
 public:
  LangArg() = default;
  template <typename T>
    requires std::is_arithmetic_v<T>
  LangArg(T n) : _number(static_cast<double>(n)) {}
  LangArg(const char* t) : _text(t ? t : "") {}
  LangArg(std::string_view t) : _text(t) {}
  LangArg(const std::string& t) : _text(t) {}
  // A value of a reply or a table row: a number, a text, or (anything else) nothing.
  LangArg(const engine::json::Value& v);

  bool missing() const { return !_number && !_text; }
  // The argument as joined into a text.
  std::string text() const;
  // Its numeric reading: a number, or a text that is a number as a whole.
  std::optional<double> number() const;
  double numberOr(double def) const { return number().value_or(def); }

 private:
  std::optional<double> _number;
  std::optional<std::string> _text;
};

// A number in its shortest decimal form: a whole value without a decimal point, any other value
// with up to 14 significant digits.
std::string shortNumberText(double n);

// The pieces joined in order.
std::string langJoin(std::initializer_list<LangArg> pieces);
