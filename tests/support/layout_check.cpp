/*
 * Flattens a text widget's tagged runs into one vector of characters and walks it once from left
 * to right, comparing the markup with the layout tags on it. The loop gives each "<" to a step
 * that moves the shared position past a whole tag or item; other characters get the content check.
 * Start tags go on a stack of open elements, which end tags must match from the top. The first
 * fault recorded ends the walk and is the result.
 */
#include "tests/support/layout_check.h"

#include <set>
#include <sstream>
#include <vector>

#include "model/syntax.h"
#include "tests/support/tag_runs.h"

namespace vemtest {
namespace {

struct Char {
  char32_t c;
  std::set<std::string> tags;
};

bool isOneOf(char32_t c, std::u32string_view set) { return set.find(c) != std::u32string_view::npos; }

std::vector<Char> charsOf(const tk::Text& text) {
  std::vector<Char> chars;
  // Each code point gets a copy of its run's layout tags, so later steps can ask about one
  // position without knowing where runs begin. Tags of other kinds are dropped here and cannot
  // cause a fault.
  for (const auto& [run, tags] : tagRuns(text)) {
    std::set<std::string> layout;
    std::istringstream names(tags);
    for (std::string name; names >> name;)
      if (name[0] == '#' || name == "!RCD" || name == "!CD" || name == "!ENTREF") layout.insert(name);
    for (const char32_t c : vem::toCodePoints(run)) chars.push_back({c, layout});
  }
  return chars;
}

class Checker {
 public:
  explicit Checker(std::vector<Char> chars) : c_(std::move(chars)) {}

  std::string run() {
    // A failing unit leaves the position where it was, so the test of the fault is what ends the
    // loop then.
    while (at_ < c_.size() && fault_.empty()) {
      if (c_[at_].c != U'<') {
        content(at_++);
      } else {
        unit();
      }
    }
    if (fault_.empty() && !open_.empty()) fault_ = "an element is left open";
    return fault_;
  }

 private:
  struct Open {
    std::u32string name;
    std::string id;
  };

  void fail(size_t at, const std::string& what) {
    if (fault_.empty()) fault_ = "character " + std::to_string(at) + ": " + what;
  }
  bool has(size_t at, const char* tag) const { return c_[at].tags.contains(tag); }
  std::string idAt(size_t at) {
    std::string id;
    for (const std::string& tag : c_[at].tags)
      if (tag[0] == '#') {
        if (!id.empty()) fail(at, "two identifiers");
        id = tag;
      }
    return id;
  }
  // False when s would run past the end, so callers may ask near the end of the text.
  bool startsWith(size_t at, std::u32string_view s) const {
    return at + s.size() <= c_.size() &&
           std::equal(s.begin(), s.end(), c_.begin() + at, [](char32_t a, const Char& b) { return a == b.c; });
  }

  void content(size_t at) {
    if (!idAt(at).empty() || has(at, "!RCD") || has(at, "!CD")) fail(at, "content carries a layout tag");
    if (c_[at].c == U'&' && !has(at, "!ENTREF")) fail(at, "a reference in content is not marked");
  }

  void unit() {
    const size_t start = at_;
    const std::string id = idAt(start);
    if (id.empty()) return fail(start, "a unit without an identifier");
    // An end tag is let through because its own element is still on the stack with the same
    // identifier.
    for (const Open& o : open_)
      if (o.id == id && !startsWith(start, U"</")) return fail(start, "an ancestor carries the same identifier");
    if (startsWith(start, U"<!--") || startsWith(start, U"<![CDATA[") || startsWith(start, U"<?"))
      return item(start, id);
    tag(start, id);
  }

  void item(size_t start, const std::string& id) {
    // Skips the opening delimiter: 4 characters for a comment, 2 for a PI, 9 for a CDATA section.
    size_t inside = start + (startsWith(start, U"<!--") ? 4 : startsWith(start, U"<?") ? 2 : 9);
    std::u32string_view close = startsWith(start, U"<!--") ? U"-->" : startsWith(start, U"<?") ? U"?>" : U"]]>";
    // A PI's target does not count as its inside. In "<?pi a?>" the inside moves from 2 to 4, so
    // !CD must lie over " a" alone.
    if (close == U"?>")
      while (inside < c_.size() && !isOneOf(c_[inside].c, U" \t\n?")) ++inside;
    size_t end = inside;
    while (end < c_.size() && !startsWith(end, close)) ++end;
    if (end == c_.size()) return fail(start, "an unclosed item");
    for (size_t k = start; k < end + close.size(); ++k) {
      if (idAt(k) != id) return fail(k, "an item's characters carry different identifiers");
      if (has(k, "!CD") != (k >= inside && k < end)) return fail(k, "!CD is not exactly over the item's inside");
      if (has(k, "!RCD")) return fail(k, "!RCD in an item");
    }
    at_ = end + close.size();
  }

  void tag(size_t start, const std::string& id) {
    char32_t quote = 0;
    size_t k = start + 1;
    for (; k < c_.size(); ++k) {
      if (idAt(k) != id) return fail(k, "a tag's characters carry different identifiers");
      if (has(k, "!CD")) return fail(k, "!CD in a tag");
      // Worked out before the quote state changes, which leaves both quotes outside the value: in
      // role='x' the x alone must carry !RCD.
      const bool inValue = quote && c_[k].c != quote;
      if (has(k, "!RCD") != inValue) return fail(k, "!RCD is not exactly over the values");
      if (inValue && c_[k].c == U'&' && !has(k, "!ENTREF")) return fail(k, "a reference in a value is not marked");
      if (quote) {
        if (c_[k].c == quote) quote = 0;
      } else if (c_[k].c == U'\'' || c_[k].c == U'"') {
        // While a quote is open, ">" and the other kind of quote are plain characters, so neither
        // ends the tag or the value.
        quote = c_[k].c;
      } else if (c_[k].c == U'>') {
        break;
      }
    }
    if (k == c_.size()) return fail(start, "an unclosed tag");
    const bool end = c_[start + 1].c == U'/', empty = c_[k - 1].c == U'/';
    std::u32string name;
    for (size_t n = start + (end ? 2 : 1); n < k && !isOneOf(c_[n].c, U" \t\n/>"); ++n) name += c_[n].c;
    at_ = k + 1;
    // An empty form has no end tag to wait for, so it stays off the stack.
    if (empty) return;
    if (!end) return open_.push_back({name, id});
    if (open_.empty() || open_.back().id != id || open_.back().name != name)
      return fail(start, "an end tag does not pair with the open element's start tag");
    open_.pop_back();
  }

  std::vector<Char> c_;
  size_t at_ = 0;
  std::vector<Open> open_;
  std::string fault_;
};

}  // namespace

std::string layoutFault(const tk::Text& text) { return Checker(charsOf(text)).run(); }

}  // namespace vemtest
