#include "model/children.h"

#include "model/syntax.h"
#include "model/tag_names.h"
#include "model/written_attributes.h"

namespace vem {
namespace {

constexpr std::size_t kTitleWords = 8;

// The id or xml:id the start tag holds, and which it is.
std::optional<std::pair<std::string, std::string>> idOf(Markup& markup, const std::string& gi, const tk::Range& name) {
  const std::string attributes = markup.text->get(name.start, name.end).substr(gi.size());
  for (const char* attribute : {"id", "xml:id"})
    if (const std::optional<std::string_view> value = writtenValue(attributes, attribute))
      return std::pair{std::string(attribute), std::string(*value)};
  return std::nullopt;
}

// The predefined entity reference at the start of text, as its character.
std::optional<std::string> predefined(std::string_view text) {
  for (const auto& [name, character] : ElementRegistry::builtEnt())
    if (text.size() > name.size() + 1 && text.substr(1, name.size()) == name && text[name.size() + 1] == ';')
      return character;
  return std::nullopt;
}

// The characters of the content, markup left out, predefined references
// read, blanks run together, cut after kTitleWords words.
std::string firstWords(const std::string& content) {
  std::string words;
  std::size_t count = 0;
  bool inTag = false, blankBefore = false;
  for (std::size_t at = 0; at < content.size(); ++at) {
    const char c = content[at];
    if (c == '<' || inTag) {
      inTag = c != '>';
      continue;
    }
    if (c == ' ' || c == '\n' || c == '\t' || c == '\r') {
      blankBefore = !words.empty();
      continue;
    }
    if (blankBefore) {
      if (++count == kTitleWords) return words + "\u2026";
      words += ' ';
      blankBefore = false;
    }
    const std::optional<std::string> character =
        c == '&' ? predefined(std::string_view(content).substr(at)) : std::nullopt;
    words += character ? *character : std::string(1, c);
    if (character) at = content.find(';', at);
  }
  return words;
}

}  // namespace

std::optional<Child> nextChild(Markup& markup, const std::string& from, const std::string& to) {
  const std::optional<tk::Range> start = markup.text->tagNextRange(tag::Start, from, to);
  if (!start) return std::nullopt;
  const std::vector<std::string> names = markup.tagsAt(start->start);
  std::optional<std::string> gi;
  for (const std::string& name : names)
    if ((gi = giOfTag(name))) break;
  return Child{std::move(gi), *start, markup.wholeElt(*start, names)};
}

std::optional<Child> nextElement(Markup& markup, const std::string& from, const std::string& to) {
  std::optional<Child> child = nextChild(markup, from, to);
  while (child && !child->gi) child = nextChild(markup, child->whole.end, to);
  return child;
}

std::optional<tk::Range> contentOf(Markup& markup, const Child& element) {
  if (markup.charAt(element.name.end) != ">") return std::nullopt;  // "/>"
  const std::optional<tk::Range> end = markup.text->tagPrevRange(tag::End, element.whole.end);
  return tk::Range{Markup::alongLine(element.name.end, 1), Markup::alongLine(end->start, -1)};
}

std::string outlineLabel(Markup& markup, const Child& element) {
  std::string label = *element.gi;
  if (const auto id = idOf(markup, *element.gi, element.name)) label += " #" + id->second;
  const std::optional<tk::Range> content = contentOf(markup, element);
  if (!content) return label;
  const std::optional<Child> first = nextElement(markup, content->start, content->end);
  if (!first || !first->gi->ends_with("title")) return label;
  const std::optional<tk::Range> title = contentOf(markup, *first);
  const std::string words = title ? firstWords(markup.text->get(title->start, title->end)) : "";
  return words.empty() ? label : label + " \u201c" + words + "\u201d";
}

std::string pathLabel(Markup& markup, const std::string& gi, const tk::Range& name) {
  const auto id = idOf(markup, gi, name);
  return id ? gi + "[@" + id->first + "='" + id->second + "']" : gi;
}

}  // namespace vem
