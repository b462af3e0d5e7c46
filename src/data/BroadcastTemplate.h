// BroadcastTemplate: the server-wide announcement templates of `gonggao` ("{0}".."{3}" filled
// with the announcement's arguments, colour runs "<color=#rrggbb>" .. "</color>" for RichLabel).
// Arguments are player-chosen texts: they are inserted as plain text and can never add markup.
#pragma once

#include <string>
#include <string_view>
#include <vector>

class BroadcastTemplate {
 public:
  // The template text of id `id`; 1001, the header row the table lost, is its key text.
  // Empty when the table has no such template.
  static std::string text(long long id);
  // Each placeholder {N} replaced by argument N in one pass (a placeholder inside an argument
  // stays as written); a placeholder without an argument becomes empty.
  static std::string fill(std::string_view tmpl, const std::vector<std::string>& args);
  // The argument as plain text: the markup brackets become their full-width forms.
  static std::string plain(std::string_view arg);
  // The text without its colour runs, for plain display.
  static std::string stripColours(std::string_view text);
};
