/*
 * Returns the first problem found as text, or an empty string. The doctype is checked first, since
 * the later walk starts right behind it. Next, the markup without the running text is searched for
 * references that leave the document. Last, a walk over the whole document checks entities and
 * tags against a stack of open elements. All of it is plain text matching on a narrow form of
 * HTML, with case-sensitive names.
 */
#include "testing/html_check.h"

#include <cctype>
#include <set>
#include <vector>

namespace {

constexpr std::string_view kDoctype = "<!DOCTYPE html>\n";
// Longer than any entity the reports write ("&quot;", "&#8722;").
constexpr std::size_t kLongestEntity = 10;

// The markup alone: every tag, and the style sheet.
std::string MarkupOf(std::string_view html) {
  std::string markup;
  for (std::size_t at = html.find('<'); at != std::string_view::npos; at = html.find('<', at)) {
    // A style sheet is copied with its text, so that @import and url( in it are found; text
    // between other tags is dropped.
    const bool style = html.substr(at, 6) == "<style";
    std::size_t end = style ? html.find("</style>", at) : html.find('>', at);
    // An unclosed tag takes everything to the end, and the next search then finds nothing.
    if (end == std::string_view::npos) end = html.size() - 1;
    markup.append(html.substr(at, end + 1 - at));
    at = end + 1;
  }
  return markup;
}

std::string OutsideReference(std::string_view html) {
  std::string markup = MarkupOf(html);
  // A link within the document (href="#id") reaches an id the document has.
  constexpr std::string_view kInnerLink = " href=\"#";
  for (std::size_t at = markup.find(kInnerLink); at != std::string::npos;
       at = markup.find(kInnerLink, at)) {
    const std::size_t start = at + kInnerLink.size();
    const std::size_t end = markup.find('"', start);
    if (end == std::string::npos) return "unclosed link";
    const std::string id = markup.substr(start, end - start);
    // The blank before id keeps an attribute such as data-id from counting as the target.
    if (id.empty() || markup.find(" id=\"" + id + "\"") == std::string::npos) {
      return "link to no id of the document: #" + id;
    }
    // Erasing the link turns <a href="#q1"> into <a>, so an href= found by the search below is one
    // that leaves the document. The next search starts at the same place because the text has
    // moved up.
    markup.erase(at, end + 1 - at);
  }
  for (std::string_view outside : {"<script", "<link", "<img", "<iframe", "@import", "url(",
                                   "src=", "href=", "http:", "https:", "//"}) {
    if (markup.find(outside) != std::string::npos) {
      return "reaches outside: " + std::string(outside);
    }
  }
  return "";
}

// The entity at html[at] == '&'; sets `end` to its ';'.
std::string EntityProblem(std::string_view html, std::size_t at, std::size_t& end) {
  end = html.find(';', at);
  // A ';' further off belongs to later text, so the & stands alone.
  if (end == std::string_view::npos || end - at > kLongestEntity) {
    return "bare & at " + std::to_string(at);
  }
  const std::string_view entity = html.substr(at + 1, end - at - 1);
  // Decimal numbers and names made of letters pass; a hexadecimal form such as &#x2212; does not.
  // Names are not looked up.
  const bool numeric = entity.size() > 1 && entity[0] == '#' &&
                       entity.find_first_not_of("0123456789", 1) == std::string_view::npos;
  const bool named =
      !entity.empty() &&
      entity.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ") ==
          std::string_view::npos;
  return numeric || named ? "" : "bad entity at " + std::to_string(at);
}

// Attributes after a tag's name: name="value", with no '<' or '"' inside the value.
std::string AttributesProblem(std::string_view rest, const std::string& name) {
  // Each pass removes one attribute: from ' class="bar" id="q1"' the first leaves ' id="q1"'. An
  // attribute without a value is refused as unquoted.
  while (!rest.empty()) {
    if (rest[0] != ' ') return "attribute not set off by a blank in <" + name + ">";
    const std::size_t equals = rest.find('=');
    if (equals == std::string_view::npos || equals + 1 >= rest.size() || rest[equals + 1] != '"') {
      return "unquoted attribute in <" + name + ">";
    }
    const std::size_t quote = rest.find('"', equals + 2);
    if (quote == std::string_view::npos) return "unclosed attribute in <" + name + ">";
    if (rest.substr(equals + 2, quote - equals - 2).find('<') != std::string_view::npos) {
      return "'<' inside an attribute of <" + name + ">";
    }
    rest.remove_prefix(quote + 1);
  }
  return "";
}

// Walks the elements in order, keeping those open.
class ElementCheck {
 public:
  explicit ElementCheck(std::string_view html) : html_(html) {}

  std::string Problem() {
    std::size_t i = kDoctype.size();
    while (i < html_.size()) {
      std::string problem;
      if (html_[i] == '&') {
        std::size_t end = 0;
        problem = EntityProblem(html_, i, end);
        // After a failed search `end` may be npos and i wraps to 0, but the problem is returned
        // before i is used again.
        i = end + 1;
      } else if (html_[i] == '>') {
        problem = "bare > at " + std::to_string(i);
      } else if (html_[i] == '<') {
        problem = TagProblem(i);
      } else {
        ++i;
      }
      if (!problem.empty()) return problem;
    }
    if (!open_.empty()) return "<" + open_.back() + "> never closed";
    if (styles_ != 1) return "not exactly one <style> element";
    return "";
  }

 private:
  // The tag at html_[i] == '<'; moves i past it (and past a style sheet's text).
  std::string TagProblem(std::size_t& i) {
    // The first '>' ends the tag even within quotes, so a value holding one is reported as an
    // unclosed attribute.
    const std::size_t end = html_.find('>', i);
    if (end == std::string_view::npos) return "unclosed tag at " + std::to_string(i);
    std::string_view tag = html_.substr(i + 1, end - i - 1);
    i = end + 1;
    const bool closing = !tag.empty() && tag[0] == '/';
    if (closing) tag.remove_prefix(1);
    // <br/> passes, but <br /> leaves a blank behind the name, which AttributesProblem refuses.
    const bool self_closing = !tag.empty() && tag.back() == '/';
    if (self_closing) tag.remove_suffix(1);
    std::size_t name_end = 0;
    while (name_end < tag.size() && std::isalnum(static_cast<unsigned char>(tag[name_end]))) {
      ++name_end;
    }
    const std::string name(tag.substr(0, name_end));
    if (name.empty()) return "tag without a name at " + std::to_string(i);
    if (closing) {
      // Only the innermost open element may be closed, so <b><i></b> fails at </b>.
      if (open_.empty() || open_.back() != name) return "</" + name + "> closes nothing open";
      open_.pop_back();
      if (name == "style") ++styles_;
      return "";
    }
    std::string problem = AttributesProblem(tag.substr(name_end), name);
    if (!problem.empty()) return problem;
    // These have no closing tag and are not kept open. Another such element written without a
    // slash would stay on the stack and make the next closing tag fail.
    static const std::set<std::string> kVoidElements = {"meta", "br", "wbr"};
    if (self_closing || kVoidElements.count(name) != 0) return "";
    open_.push_back(name);
    if (name == "style") {  // its text holds CSS, which may have '>' in it
      const std::size_t close = html_.find("</style>", i);
      if (close == std::string_view::npos) return "unclosed <style>";
      // Stops at the closing tag, not behind it, so the next step takes it off the stack and
      // counts the style sheet.
      i = close;
    }
    return "";
  }

  // A view, so the document has to outlive the check.
  std::string_view html_;
  // Names of the open elements, innermost last.
  std::vector<std::string> open_;
  int styles_ = 0;
};

}  // namespace

std::string HtmlProblem(std::string_view html) {
  if (html.substr(0, kDoctype.size()) != kDoctype) return "no HTML5 doctype first";
  std::string outside = OutsideReference(html);
  if (!outside.empty()) return outside;
  return ElementCheck(html).Problem();
}
