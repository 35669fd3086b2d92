// A strict check of the HTML the reports write: every element closed in order, every
// attribute quoted, every '&' an entity, and no tag or style that reaches outside the
// document (text may say "src=" or "http://": a line of a code file shown can). Returns
// what is wrong, or "" when nothing is.
#ifndef UMFRAGE_TESTING_HTML_CHECK_H_
#define UMFRAGE_TESTING_HTML_CHECK_H_

#include <cctype>
#include <set>
#include <string>
#include <string_view>
#include <vector>

inline std::string HtmlProblem(std::string_view html) {
  const std::string_view doctype = "<!DOCTYPE html>\n";
  if (html.substr(0, doctype.size()) != doctype) return "no HTML5 doctype first";
  // The markup alone: every tag, and the style sheet.
  std::string markup;
  for (std::size_t at = html.find('<'); at != std::string_view::npos; at = html.find('<', at)) {
    const bool style = html.substr(at, 6) == "<style";
    std::size_t end = style ? html.find("</style>", at) : html.find('>', at);
    if (end == std::string_view::npos) end = html.size() - 1;
    markup.append(html.substr(at, end + 1 - at));
    at = end + 1;
  }
  for (std::string_view outside : {"<script", "<link", "<img", "<iframe", "@import", "url(",
                                   "src=", "href=", "http:", "https:", "//"}) {
    if (markup.find(outside) != std::string::npos) {
      return "reaches outside: " + std::string(outside);
    }
  }
  const std::set<std::string> void_elements = {"meta", "br"};
  std::vector<std::string> open;
  int styles = 0;
  std::size_t i = doctype.size();
  while (i < html.size()) {
    const char c = html[i];
    if (c == '&') {
      const std::size_t end = html.find(';', i);
      if (end == std::string_view::npos || end - i > 10) return "bare & at " + std::to_string(i);
      std::string_view entity = html.substr(i + 1, end - i - 1);
      const bool numeric = entity.size() > 1 && entity[0] == '#' &&
                           entity.find_first_not_of("0123456789", 1) == std::string_view::npos;
      const bool named =
          !entity.empty() &&
          entity.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ") ==
              std::string_view::npos;
      if (!numeric && !named) return "bad entity at " + std::to_string(i);
      i = end + 1;
      continue;
    }
    if (c == '>') return "bare > at " + std::to_string(i);
    if (c != '<') {
      ++i;
      continue;
    }
    const std::size_t end = html.find('>', i);
    if (end == std::string_view::npos) return "unclosed tag at " + std::to_string(i);
    std::string_view tag = html.substr(i + 1, end - i - 1);
    i = end + 1;
    const bool closing = !tag.empty() && tag[0] == '/';
    if (closing) tag.remove_prefix(1);
    const bool self_closing = !tag.empty() && tag.back() == '/';
    if (self_closing) tag.remove_suffix(1);
    std::size_t name_end = 0;
    while (name_end < tag.size() && std::isalnum(static_cast<unsigned char>(tag[name_end]))) {
      ++name_end;
    }
    const std::string name(tag.substr(0, name_end));
    if (name.empty()) return "tag without a name at " + std::to_string(i);
    if (closing) {
      if (open.empty() || open.back() != name) return "</" + name + "> closes nothing open";
      open.pop_back();
      if (name == "style") ++styles;
      continue;
    }
    // Attributes: name="value", with no '<' or '"' inside the value.
    std::string_view rest = tag.substr(name_end);
    while (!rest.empty()) {
      if (rest[0] != ' ') return "attribute not set off by a blank in <" + name + ">";
      const std::size_t equals = rest.find('=');
      if (equals == std::string_view::npos || equals + 1 >= rest.size() ||
          rest[equals + 1] != '"') {
        return "unquoted attribute in <" + name + ">";
      }
      const std::size_t quote = rest.find('"', equals + 2);
      if (quote == std::string_view::npos) return "unclosed attribute in <" + name + ">";
      if (rest.substr(equals + 2, quote - equals - 2).find('<') != std::string_view::npos) {
        return "'<' inside an attribute of <" + name + ">";
      }
      rest.remove_prefix(quote + 1);
    }
    if (self_closing || void_elements.count(name) != 0) continue;
    open.push_back(name);
    if (name == "style") {  // its text holds CSS, which may have '>' in it
      const std::size_t close = html.find("</style>", i);
      if (close == std::string_view::npos) return "unclosed <style>";
      i = close;
    }
  }
  if (!open.empty()) return "<" + open.back() + "> never closed";
  if (styles != 1) return "not exactly one <style> element";
  return "";
}

#endif  // UMFRAGE_TESTING_HTML_CHECK_H_
