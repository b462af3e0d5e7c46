// The vxbattle command line: the battle to run (--heroes and --monsters, or --stage), its seed,
// a replay of a printed result, the monster-table override and the window options of the
// harness dialog. Header-only so the program and its tests share one reading.
#pragma once

#include <charconv>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace vxbattle {

struct BattleOptions {
  // As the harness dialog's first hero box: hero 1 unless --heroes says otherwise.
  std::vector<std::int64_t> heroes{1};
  bool heroesGiven = false;
  std::vector<std::int64_t> monsters;
  bool monstersGiven = false;
  std::optional<std::string> stage;
  std::optional<std::uint32_t> seed;
  std::string replayFile;
  std::string monstersTable;
  std::string resRoot;
  std::string screenshot;
  bool headless = false;
  // True when a battle is to be run from the command line (else the harness dialog opens).
  bool runsBattle() const { return heroesGiven || monstersGiven || stage || !replayFile.empty(); }
};

inline std::optional<std::int64_t> wholeNumber(std::string_view text) {
  std::int64_t n = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return n;
}

// "1,7,34": whole numbers above 0 joined by ","; anything else gives nothing.
inline std::optional<std::vector<std::int64_t>> idList(std::string_view text) {
  std::vector<std::int64_t> ids;
  std::size_t start = 0;
  while (start <= text.size()) {
    const auto comma = text.find(',', start);
    const auto piece = text.substr(start, comma == std::string_view::npos ? text.npos : comma - start);
    auto n = wholeNumber(piece);
    if (!n || *n < 1) return std::nullopt;
    ids.push_back(*n);
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  return ids;
}

inline std::optional<BattleOptions> parseOptions(const std::vector<std::string_view>& args,
                                                 std::string& error) {
  BattleOptions o;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string_view arg = args[i];
    auto value = [&]() -> std::optional<std::string_view> {
      if (i + 1 >= args.size()) return std::nullopt;
      return args[++i];
    };
    auto text = [&](std::string& out, const char* what) {
      auto v = value();
      if (!v || v->empty()) {
        error = std::string(arg) + " needs " + what;
        return false;
      }
      out = std::string(*v);
      return true;
    };
    if (arg == "--heroes" || arg == "--monsters") {
      auto v = value();
      auto ids = v ? idList(*v) : std::nullopt;
      if (!ids) {
        error = std::string(arg) + " needs ids joined by \",\" (1,7,34)";
        return std::nullopt;
      }
      if (arg == "--heroes") {
        o.heroes = *ids;
        o.heroesGiven = true;
      } else {
        o.monsters = *ids;
        o.monstersGiven = true;
      }
    } else if (arg == "--stage") {
      auto v = value();
      auto n = v ? wholeNumber(*v) : std::nullopt;
      if (!n || *n < 1) {
        error = "--stage needs a stage id";
        return std::nullopt;
      }
      o.stage = std::string(*v);
    } else if (arg == "--seed") {
      auto v = value();
      auto n = v ? wholeNumber(*v) : std::nullopt;
      if (!n || *n < 0 || *n > 0xffffffffll) {
        error = "--seed needs a whole number from 0 to 4294967295";
        return std::nullopt;
      }
      o.seed = static_cast<std::uint32_t>(*n);
    } else if (arg == "--replay") {
      if (!text(o.replayFile, "a result file")) return std::nullopt;
    } else if (arg == "--monsters-table") {
      if (!text(o.monstersTable, "a table file")) return std::nullopt;
    } else if (arg == "--res") {
      if (!text(o.resRoot, "a directory")) return std::nullopt;
    } else if (arg == "--screenshot") {
      if (!text(o.screenshot, "a file name")) return std::nullopt;
      o.headless = true;
    } else if (arg == "--headless") {
      o.headless = true;
    } else {
      error = "unknown option " + std::string(arg);
      return std::nullopt;
    }
  }
  if (o.stage && o.monstersGiven) {
    error = "--stage and --monsters exclude each other";
    return std::nullopt;
  }
  if (!o.replayFile.empty() && (o.stage || o.monstersGiven || o.heroesGiven)) {
    error = "--replay takes the battle from its file";
    return std::nullopt;
  }
  return o;
}

}  // namespace vxbattle
