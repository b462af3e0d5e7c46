/*
 * Turns a small tag markup into a flat list of runs in one left-to-right scan, and hands the runs
 * to RichRuns to be laid out or joined into a string. Literal characters gather in a buffer that
 * is flushed before each recognised element, which keeps the runs in source order. What does not
 * form a complete element stays as text. Entities are decoded after the tags have been found, so
 * an escaped "<" never opens an element.
 */
#include "src/gui/RichTextReader.h"

#include <charconv>

#include "src/gui/vx/VXRichLabelTTF.h"

namespace {

// Plain text with its entities decoded.
std::string decode(std::string_view s) {
  std::string out;
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '&') {
      const std::pair<std::string_view, char> entities[] = {
          {"&lt;", '<'}, {"&gt;", '>'}, {"&amp;", '&'}};
      bool done = false;
      for (const auto& [name, ch] : entities)
        if (s.substr(i, name.size()) == name) {
          out += ch;
          // The loop's own ++i takes the last step: "&lt;" moves i by 3 here and by 1 there. The
          // output is not scanned again, so "&amp;lt;" gives "&lt;" and not "<".
          i += name.size() - 1;
          done = true;
          break;
        }
      if (done) continue;
    }
    out += s[i];
  }
  return out;
}

// The value of `key=` in an element's attributes ("" when absent).
std::string_view attr(std::string_view attrs, std::string_view key) {
  std::size_t at = 0;
  while ((at = attrs.find(key, at)) != std::string_view::npos) {
    // The key counts only at the start or after a space, and with "=" right behind it, so a search
    // for "font" passes over "fontSize=20". The value runs to the next space and so cannot contain
    // one.
    const bool startsWord = at == 0 || attrs[at - 1] == ' ';
    if (startsWord && attrs.substr(at + key.size(), 1) == "=") {
      const std::size_t from = at + key.size() + 1;
      const std::size_t end = attrs.find(' ', from);
      return attrs.substr(from, end == std::string_view::npos ? end : end - from);
    }
    at += key.size();
  }
  return {};
}

}  // namespace

std::vector<RichRun> RichLabel::parse(std::string_view text) {
  std::vector<RichRun> out;
  std::string plain;
  auto flushPlain = [&] {
    // Keeps two adjacent elements from getting an empty run between them.
    if (plain.empty()) return;
    out.push_back({.word = decode(plain)});
    plain.clear();
  };
  std::size_t i = 0;
  while (i < text.size()) {
    if (text[i] != '<') {
      plain += text[i++];
      continue;
    }
    const std::string_view rest = text.substr(i);
    if (rest.starts_with("<img=")) {
      const std::size_t end = rest.find('>');
      if (end != std::string_view::npos) {
        std::string_view path = rest.substr(5, end - 5);
        while (!path.empty() && (path.back() == '/' || path.back() == ' ')) path.remove_suffix(1);
        flushPlain();
        out.push_back({.img = std::string(path)});
        i += end + 1;
        continue;
      }
    } else if (rest.starts_with("<color") && rest.size() > 6 &&
               (rest[6] == '=' || rest[6] == ' ' || rest[6] == '>')) {
      const std::size_t open = rest.find('>');
      const std::size_t close = rest.find("</color>");
      // The first "</color>" ends the run, so elements inside it are not parsed:
      // "<color>a<img=x>b</color>" is one run with the word "a<img=x>b". A ">" found only inside
      // the closing tag fails close > open, and the "<" is then kept as text.
      if (open != std::string_view::npos && close != std::string_view::npos && close > open) {
        std::string_view attrs = rest.substr(6, open - 6);
        RichRun run;
        if (attrs.starts_with("=#")) {
          // For "=#FF0000 fontSize=30" the space is at 8, so hex is the 6 characters from 2,
          // "FF0000". A colour that does not parse leaves the run white.
          const std::size_t end = attrs.find(' ');
          const std::string_view hex =
              attrs.substr(2, end == std::string_view::npos ? end : end - 2);
          if (auto c = VXRichLabelTTF::parseColour(hex)) run.color = {c->r, c->g, c->b};
        }
        if (auto size = attr(attrs, "fontSize"); !size.empty()) {
          float v = 0;
          if (std::from_chars(size.data(), size.data() + size.size(), v).ec == std::errc())
            run.fontSize = v;
        }
        run.font = std::string(attr(attrs, "font"));
        run.word = decode(rest.substr(open + 1, close - open - 1));
        flushPlain();
        out.push_back(std::move(run));
        // `close` counts from the "<" at i, and 8 is the length of "</color>".
        i += close + 8;
        continue;
      }
    }
    plain += text[i++];  // not an element: shown as it stands
  }
  flushPlain();
  return out;
}

std::shared_ptr<engine::Node> RichLabel::createARichText(std::string_view text, bool /*flag*/) {
  auto node = engine::Node::create();
  RichRuns::layout(*node, parse(text), kDefaultFontSize, std::nullopt);
  return node;
}

std::string RichLabel::getStringOnly(std::string_view text) {
  return RichRuns::textOf(parse(text));
}

// Each character is replaced on its own, so the "&" of a new entity is not escaped again, and
// decode gives back the exact input. Text that is already escaped gains a second level: "&lt;"
// becomes "&amp;lt;".
std::string RichLabel::escape(std::string_view text) {
  std::string out;
  for (char c : text) {
    if (c == '<')
      out += "&lt;";
    else if (c == '>')
      out += "&gt;";
    else if (c == '&')
      out += "&amp;";
    else
      out += c;
  }
  return out;
}
