/*
 * Looks up announcement templates and turns them into display text. A message goes from text,
 * which finds the template, through fill, which inserts the arguments, and then through
 * stripColours where markup cannot be shown. fill passes each argument through plain, so tags in
 * its result come only from the template.
 */
#include "src/data/BroadcastTemplate.h"

#include <cctype>

#include "engine/platform/Json.h"
#include "src/data/GameData.h"

namespace json = engine::json;

std::string BroadcastTemplate::text(long long id) {
  // The table lost its header row: the id sits under "1001.0", the text under "自由联盟", and
  // those two keys are all that is left of template 1001 itself.
  if (id == 1001) return "自由联盟";
  auto rows = gameData().getDataFromCSV("gonggao");
  for (const auto& row : rows) {
    if (json::getInt(row, "1001.0", 0) == id) return json::getString(row, "自由联盟");
  }
  return {};
}

std::string BroadcastTemplate::plain(std::string_view arg) {
  std::string out;
  for (char c : arg) {
    if (c == '<') {
      out += "\xEF\xBC\x9C";  // ＜
    } else if (c == '>') {
      out += "\xEF\xBC\x9E";  // ＞
    } else {
      out += c;
    }
  }
  return out;
}

std::string BroadcastTemplate::fill(std::string_view tmpl, const std::vector<std::string>& args) {
  std::string out;
  std::size_t at = 0;
  while (at < tmpl.size()) {
    if (tmpl[at] == '{') {
      std::size_t close = tmpl.find('}', at + 1);
      std::string_view inner = close == std::string_view::npos
                                   ? std::string_view{}
                                   : tmpl.substr(at + 1, close - at - 1);
      // One or two digits make a placeholder; "{abc}", "{}" or a "{" that is never closed is
      // copied as written. The length limit also keeps the number small enough for stoi.
      bool digits = !inner.empty() && inner.size() <= 2;
      for (char c : inner) digits = digits && std::isdigit(static_cast<unsigned char>(c));
      if (digits) {
        std::size_t n = static_cast<std::size_t>(std::stoi(std::string(inner)));
        if (n < args.size()) out += plain(args[n]);
        at = close + 1;
        continue;
      }
    }
    out += tmpl[at++];
  }
  return out;
}

std::string BroadcastTemplate::stripColours(std::string_view text) {
  std::string out;
  std::size_t at = 0;
  while (at < text.size()) {
    // compare shortens its range at the end of the text, so a tail shorter than the tag just fails
    // to match.
    if (text.compare(at, 8, "</color>") == 0) {
      at += 8;
      continue;
    }
    if (text.compare(at, 8, "<color=#") == 0) {
      std::size_t close = text.find('>', at);
      // In "<color=#rrggbb>" the ">" lies 14 characters after the "<"; eight digits would give 16,
      // the bound. A ">" further away is taken as later text and the "<" is copied.
      if (close != std::string_view::npos && close - at <= 16) {
        at = close + 1;
        continue;
      }
    }
    out += text[at++];
  }
  return out;
}
