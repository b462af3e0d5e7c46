/*
 * Turns bracket markup into styled runs and hands them to RichRuns for layout. parse walks the
 * text once, gathers plain characters in a word and keeps a stack of open styles; the word becomes
 * a run when the style is about to change. setString, setStringByDatas and enableShadow each store
 * their part and then call relayout, which uses the segments, font size and shadow held at that
 * moment.
 */
#include "src/gui/vx/VXRichLabelTTF.h"

#include <cctype>
#include <charconv>

namespace {

struct Style {
  RichRun run;      // the style part of a run (word and img empty)
  std::string tag;  // the tag that opened this style
};

// The whole text must be a number: "24" gives 24, while "24px" and an empty text give nothing.
std::optional<float> number(std::string_view s) {
  float v = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
  return v;
}

// "key=value" pairs separated by blanks, after the tag name's own "=value".
std::optional<std::string_view> attribute(std::string_view body, std::string_view key) {
  // In "image=a.png w=20" the key w passes over the first pair and gives "20".
  std::size_t at = 0;
  while (at < body.size()) {
    while (at < body.size() && body[at] == ' ') ++at;
    std::size_t end = body.find(' ', at);
    if (end == std::string_view::npos) end = body.size();
    const std::string_view pair = body.substr(at, end - at);
    // The size test comes first so that pair[key.size()] is in range; the "=" test keeps w from
    // matching a longer key such as width.
    if (pair.size() > key.size() && pair.substr(0, key.size()) == key && pair[key.size()] == '=')
      return pair.substr(key.size() + 1);
    at = end;
  }
  return std::nullopt;
}

// A missing or malformed attribute counts as 0, so it does not void its image tag.
float numberAttribute(std::string_view body, std::string_view key) {
  const auto text = attribute(body, key);
  return text ? number(*text).value_or(0) : 0;
}

}  // namespace

std::shared_ptr<VXRichLabelTTF> VXRichLabelTTF::createWithParams(const Params& p) {
  std::shared_ptr<VXRichLabelTTF> label(new VXRichLabelTTF());
  label->_fontSize = p.fontSize.value_or(kDefaultFontSize);
  label->setAnchorPoint(p.anchor);
  label->setPosition(p.pos);
  // Without clickable no behaviour is attached and touch() gives null.
  if (p.clickable) label->_touch = VXTouch::attach(*label, false);
  return label;
}

std::optional<engine::Color4B> VXRichLabelTTF::parseColour(std::string_view text) {
  if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X'))
    text.remove_prefix(2);
  // Checked after the prefix is gone; eight hexadecimal digits fill 32 bits exactly, so the value
  // cannot overflow.
  if (text.size() != 8 && text.size() != 6) return std::nullopt;
  std::uint32_t v = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v, 16);
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  if (text.size() == 6) v |= 0xff000000u;
  // The top byte is the alpha: "80FF0000" gives red 255, green 0, blue 0 and alpha 128.
  return engine::Color4B{static_cast<std::uint8_t>(v >> 16), static_cast<std::uint8_t>(v >> 8),
                         static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v >> 24)};
}

std::vector<RichRun> VXRichLabelTTF::parse(std::string_view text, float fontSize) {
  std::vector<RichRun> out;
  // The bottom entry is the base style. A closing tag needs a second entry to pop, so back() stays
  // valid.
  std::vector<Style> stack{{RichRun{.fontSize = fontSize}, ""}};
  std::string word;
  // Ends the gathered run in the style on top of the stack, so it must come before a push or pop:
  // "a[b]c[/b]" gives "a" plain and "c" bold.
  auto flush = [&] {
    if (word.empty()) return;
    RichRun r = stack.back().run;
    r.word = std::move(word);
    word.clear();
    out.push_back(std::move(r));
  };
  std::size_t i = 0;
  while (i < text.size()) {
    const char c = text[i];
    if (c != '[') {
      word += c;
      ++i;
      continue;
    }
    if (i + 1 < text.size() && text[i + 1] == '[') {  // an escaped bracket
      word += '[';
      i += 2;
      continue;
    }
    const std::size_t close = text.find(']', i);
    // A bracket that is not closed is a plain character.
    if (close == std::string_view::npos) {
      word += c;
      ++i;
      continue;
    }
    const std::string_view tag = text.substr(i + 1, close - i - 1);
    const std::size_t nameEnd = tag.find_first_of("= ");
    const std::string_view name = tag.substr(0, nameEnd);
    // The value ends at the first blank, so an image path cannot hold one. Without a blank the
    // count runs past the end and substr cuts it: "size=24" gives "24".
    const std::string_view value =
        nameEnd != std::string_view::npos && tag[nameEnd] == '='
            ? tag.substr(nameEnd + 1, tag.find(' ', nameEnd) - nameEnd - 1)
            : std::string_view{};
    bool known = true;
    if (!name.empty() && name[0] == '/') {
      // Only the innermost open tag can be closed: in "[b][i]x[/b]" the last tag is shown as text
      // and both styles stay open.
      const std::string_view what = name.substr(1);
      if (what == "image") {
        // closes an image run: nothing to do
      } else if (stack.size() > 1 && stack.back().tag == what) {
        flush();
        stack.pop_back();
      } else {
        known = false;
      }
    } else {
      // Starts from the enclosing style so that nested tags add up; a bad value leaves known false
      // and this copy is dropped.
      Style next{stack.back().run, std::string(name)};
      if (name == "color") {
        auto colour = parseColour(value);
        if (colour) {
          next.run.color = {colour->r, colour->g, colour->b};
          next.run.opacity = colour->a;
        }
        known = colour.has_value();
      } else if (name == "size") {
        auto n = number(value);
        if (n) next.run.fontSize = *n;
        known = n.has_value();
      } else if (name == "b" && tag == "b") {
        next.run.bold = true;
      } else if (name == "i" && tag == "i") {
        next.run.italic = true;
      } else if (name == "u" && tag == "u") {
        next.run.underline = true;
      } else if (name == "image" && !value.empty()) {
        // An image is a run of its own and opens no style, so it skips the push below.
        flush();
        RichRun img = stack.back().run;
        img.img = std::string(value);
        img.offsetY = numberAttribute(tag, "offsety");
        img.w = numberAttribute(tag, "w");
        img.h = numberAttribute(tag, "h");
        out.push_back(std::move(img));
        i = close + 1;
        continue;
      } else {
        known = false;
      }
      if (known) {
        flush();
        stack.push_back(std::move(next));
      }
    }
    if (!known) {  // not a tag: shown as it stands
      word += text.substr(i, close - i + 1);
    }
    i = close + 1;
  }
  flush();
  return out;
}

void VXRichLabelTTF::setString(std::string_view text) {
  _showInfo = std::string(text);
  _segments = parse(text, _fontSize);
  relayout();
}

void VXRichLabelTTF::setStringByDatas(const std::vector<RichRun>& segments) {
  // _showInfo is left alone, so the shown segments can change while the full text is kept.
  _segments = segments;
  relayout();
}

void VXRichLabelTTF::enableShadow(engine::Size offset, std::uint32_t colour, int blur) {
  // Applies to later texts too, since relayout passes it each time. A colour of 0x80000000 is
  // black at alpha 128.
  _shadow =
      RichShadow{offset,
                 {static_cast<std::uint8_t>(colour >> 16), static_cast<std::uint8_t>(colour >> 8),
                  static_cast<std::uint8_t>(colour), static_cast<std::uint8_t>(colour >> 24)},
                 blur};
  relayout();
}

// parse reads a doubled bracket before it looks for a tag: "[b]" becomes "[[b]" and is shown as
// "[b]".
std::string VXRichLabelTTF::escape(std::string_view text) {
  std::string out;
  for (char c : text) {
    out += c;
    if (c == '[') out += '[';
  }
  return out;
}

void VXRichLabelTTF::relayout() {
  RichRuns::layout(*this, _segments, _fontSize, _shadow);
}
