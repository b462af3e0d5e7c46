#include "engine/platform/Json.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "engine/platform/KeyIndex.h"

namespace engine::json {

namespace {

// Calls `f` with each character of `text` outside strings, and once with '"' for each string;
// stops early when `f` gives false.
template <class F>
void forEachOutsideStrings(std::string_view text, F f) {
  bool inString = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      if (c == '\\') {
        ++i;
      } else if (c == '"') {
        inString = false;
      }
    } else {
      if (c == '"') inString = true;
      if (!f(c)) return;
    }
  }
}

}  // namespace

bool nestingWithin(std::string_view text, std::size_t maxDepth) {
  std::size_t depth = 0;
  bool within = true;
  forEachOutsideStrings(text, [&](char c) {
    if (c == '[' || c == '{') {
      within = ++depth <= maxDepth;
    } else if ((c == ']' || c == '}') && depth > 0) {
      --depth;
    }
    return within;
  });
  return within;
}

std::size_t longestList(std::string_view text) {
  struct Open {
    bool list = false;
    bool empty = true;
    std::size_t commas = 0;
  };
  // As deep as the decoder goes and no deeper: a text nested past it is refused when decoded.
  std::array<Open, kMaxDepth> open;
  std::size_t depth = 0;
  std::size_t longest = 0;
  auto close = [&longest](const Open& o) {
    if (o.list) longest = std::max(longest, o.empty ? 0 : o.commas + 1);
  };
  forEachOutsideStrings(text, [&](char c) {
    if (c == ' ' || c == '\t' || c == '\n' || c == '\r') return true;
    if ((c == ']' || c == '}') && depth > 0) {
      close(open[--depth]);
      return true;
    }
    if (depth > 0) {
      if (c == ',' && open[depth - 1].list) ++open[depth - 1].commas;
      open[depth - 1].empty = false;
    }
    if (c == '[' || c == '{') {
      if (depth == kMaxDepth) return false;
      open[depth++] = {.list = c == '['};
    }
    return true;
  });
  // A list the text leaves open counts too.
  for (std::size_t i = 0; i < depth; ++i) close(open[i]);
  return longest;
}

namespace {

// Builds the value of a text as the library's own parser does (a key written twice keeps its
// first place and takes its last value), except that an object of more than a few members finds
// its keys through a KeyIndex: the ordered object looks a key up by walking its members, so
// building an object of n keys that way takes time in n squared, and one reply of a few megabytes
// could hold an object of hundreds of thousands of keys (chosen to collide, too).
class ValueBuilder {
 public:
  using number_integer_t = Value::number_integer_t;
  using number_unsigned_t = Value::number_unsigned_t;
  using number_float_t = Value::number_float_t;
  using string_t = Value::string_t;
  using binary_t = Value::binary_t;

  bool null() { return put(nullptr); }
  bool boolean(bool b) { return put(b); }
  bool number_integer(number_integer_t n) { return put(n); }
  bool number_unsigned(number_unsigned_t n) { return put(n); }
  bool number_float(number_float_t n, const string_t&) { return put(n); }
  bool string(string_t& s) { return put(std::move(s)); }
  bool binary(binary_t&) { return false; }  // a JSON text holds none
  bool start_object(std::size_t) { return open(Value::object()); }
  bool start_array(std::size_t) { return open(Value::array()); }
  bool end_object() { return close(); }
  bool end_array() { return close(); }
  bool key(string_t& k);
  bool parse_error(std::size_t, const std::string&, const Value::exception&) { return false; }

  Value take() { return std::move(root_); }

 private:
  using Members = Value::object_t::Container;
  // Members an object holds before its keys are looked up by hash.
  static constexpr std::size_t kWalkedMembers = 16;
  struct Open {
    Value* value;
    std::optional<KeyIndex> index;  // from the kWalkedMembers-th member on
  };

  // The place the next value goes: the root, the end of the open list, or the member whose key
  // came last.
  template <class T>
  Value* place(T&& v) {
    if (open_.empty()) {
      root_ = Value(std::forward<T>(v));
      return &root_;
    }
    Value& parent = *open_.back().value;
    if (parent.is_array()) {
      auto& list = parent.get_ref<Value::array_t&>();
      list.emplace_back(std::forward<T>(v));
      return &list.back();
    }
    *member_ = Value(std::forward<T>(v));
    return member_;
  }
  template <class T>
  bool put(T&& v) {
    place(std::forward<T>(v));
    return true;
  }
  bool open(Value&& container) {
    Value* at = place(std::move(container));
    open_.push_back({at, {}});
    return true;
  }
  bool close() {
    open_.pop_back();
    return true;
  }

  Value root_;
  Value* member_ = nullptr;
  std::vector<Open> open_;
};

bool ValueBuilder::key(string_t& k) {
  Open& object = open_.back();
  auto& members = static_cast<Members&>(object.value->get_ref<Value::object_t&>());
  auto keyOf = [&members](std::size_t i) -> const std::string& { return members[i].first; };
  if (members.size() < kWalkedMembers) {
    for (auto& [name, value] : members) {
      if (name == k) {
        member_ = &value;
        return true;
      }
    }
  } else {
    if (!object.index) {
      object.index.emplace();
      for (const auto& member : members) object.index->findOrAdd(member.first, keyOf);
    }
    if (auto found = object.index->findOrAdd(k, keyOf)) {
      member_ = &members[*found].second;
      return true;
    }
  }
  members.emplace_back(std::move(k), nullptr);
  member_ = &members.back().second;
  return true;
}

}  // namespace

std::optional<Value> parse(std::string_view text) {
  if (!nestingWithin(text)) return std::nullopt;
  ValueBuilder builder;
  if (!Value::sax_parse(text.begin(), text.end(), &builder)) return std::nullopt;
  return builder.take();
}

namespace {

std::string_view trim(std::string_view s) {
  auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
  while (!s.empty() && blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && blank(s.back())) s.remove_suffix(1);
  return s;
}

std::optional<double> parseNumberText(std::string_view s) {
  s = trim(s);
  if (s.empty()) return std::nullopt;
  if (s.front() == '+') s.remove_prefix(1);
  double out = 0;
  auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  if (ec != std::errc() || ptr != s.data() + s.size()) return std::nullopt;
  if (!std::isfinite(out)) return std::nullopt;
  return out;
}

}  // namespace

std::optional<double> toNumber(const Value& v) {
  if (v.is_number()) {
    // A number too large for a double reads as infinite; it stands for no usable number.
    double n = v.get<double>();
    if (!std::isfinite(n)) return std::nullopt;
    return n;
  }
  if (v.is_boolean()) return v.get<bool>() ? 1.0 : 0.0;
  if (v.is_string()) return parseNumberText(v.get_ref<const std::string&>());
  return std::nullopt;
}

template <typename T>
std::optional<T> toInteger(double n) {
  if (!std::isfinite(n)) return std::nullopt;
  const double whole = std::trunc(n);
  // Both bounds are powers of two (or zero), so they are exact as doubles.
  const double low = static_cast<double>(std::numeric_limits<T>::min());
  const double pastHigh = std::ldexp(1.0, std::numeric_limits<T>::digits);
  if (whole < low || whole >= pastHigh) return std::nullopt;
  return static_cast<T>(whole);
}

template <typename T>
std::optional<T> toInteger(const Value& v) {
  if (v.is_number_unsigned()) {
    auto n = v.get<std::uint64_t>();
    if (!std::in_range<T>(n)) return std::nullopt;
    return static_cast<T>(n);
  }
  if (v.is_number_integer()) {
    auto n = v.get<std::int64_t>();
    if (!std::in_range<T>(n)) return std::nullopt;
    return static_cast<T>(n);
  }
  if (auto n = toNumber(v)) return toInteger<T>(*n);
  return std::nullopt;
}

template <typename T>
std::optional<T> toInteger(const Value& v, T low, T high) {
  // A boolean is no count, level or id, whatever the unranged reading makes of it.
  if (v.is_boolean()) return std::nullopt;
  // A fraction is no whole number of anything (integers written as such have none).
  if (v.is_number_float() || v.is_string()) {
    auto d = toNumber(v);
    if (!d || std::trunc(*d) != *d) return std::nullopt;
  }
  auto n = toInteger<T>(v);
  if (!n || *n < low || *n > high) return std::nullopt;
  return n;
}

template <typename T>
T getInteger(const Value& obj, std::string_view key, T def) {
  return toInteger<T>(member(obj, key)).value_or(def);
}

template <typename T>
T getInteger(const Value& obj, std::string_view key, T def, T low, T high) {
  return toInteger<T>(member(obj, key), low, high).value_or(def);
}

#define VX_JSON_INTEGER_READERS(T)                             \
  template std::optional<T> toInteger<T>(double);              \
  template std::optional<T> toInteger<T>(const Value&);        \
  template std::optional<T> toInteger<T>(const Value&, T, T);  \
  template T getInteger<T>(const Value&, std::string_view, T); \
  template T getInteger<T>(const Value&, std::string_view, T, T, T);
VX_JSON_INTEGER_READERS(signed char)
VX_JSON_INTEGER_READERS(unsigned char)
VX_JSON_INTEGER_READERS(short)
VX_JSON_INTEGER_READERS(unsigned short)
VX_JSON_INTEGER_READERS(int)
VX_JSON_INTEGER_READERS(unsigned)
VX_JSON_INTEGER_READERS(long)
VX_JSON_INTEGER_READERS(unsigned long)
VX_JSON_INTEGER_READERS(long long)
VX_JSON_INTEGER_READERS(unsigned long long)
#undef VX_JSON_INTEGER_READERS

std::string numberText(double n) {
  if (!std::isfinite(n)) return "0";
  if (n == std::floor(n) && std::fabs(n) < 9.2e18) {
    return std::to_string(static_cast<long long>(n));
  }
  char buf[64];
  auto [ptr, ec] = std::to_chars(buf, buf + sizeof buf, n);
  if (ec != std::errc()) return "0";
  return std::string(buf, ptr);
}

std::string toText(const Value& v) {
  if (v.is_string()) return v.get<std::string>();
  if (v.is_number_integer()) return v.dump();
  if (v.is_number()) return numberText(v.get<double>());
  if (v.is_boolean()) return v.get<bool>() ? "true" : "false";
  return "";
}

bool isEmpty(const Value& v) { return v.is_null() || v.is_discarded(); }

const Value& member(const Value& obj, std::string_view key) {
  static const Value kNull;
  if (!obj.is_object()) return kNull;
  auto it = obj.find(key);
  if (it == obj.end()) return kNull;
  return *it;
}

double getNumber(const Value& obj, std::string_view key, double def) {
  return toNumber(member(obj, key)).value_or(def);
}

std::int64_t getInt(const Value& obj, std::string_view key, std::int64_t def) {
  return getInteger<std::int64_t>(obj, key, def);
}

std::string getString(const Value& obj, std::string_view key, std::string_view def) {
  const Value& v = member(obj, key);
  if (v.is_string() || v.is_number() || v.is_boolean()) return toText(v);
  return std::string(def);
}

bool getBool(const Value& obj, std::string_view key, bool def) {
  const Value& v = member(obj, key);
  if (v.is_boolean()) return v.get<bool>();
  if (auto n = toNumber(v)) return *n != 0;
  if (v.is_string()) {
    const auto& s = v.get_ref<const std::string&>();
    if (s == "true") return true;
    if (s == "false") return false;
  }
  return def;
}

bool has(const Value& obj, std::string_view key) { return !isEmpty(member(obj, key)); }

}  // namespace engine::json
