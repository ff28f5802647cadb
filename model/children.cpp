/*
 * Walks an element's children by reading the tagged text itself, and builds labels from what it
 * finds. nextChild finds a start tag and takes in the whole unit up to its partner's end, so
 * resuming from whole.end steps over every descendant; nextElement and outlineLabel move on that
 * way. The labels take raw markup from the text and reduce it with charactersOf, which leaves "&"
 * sequences to referenced. Nothing is remembered between calls, and the returned positions hold
 * only until the text is edited.
 */
#include "model/children.h"

#include "model/syntax.h"
#include "model/written_attributes.h"

namespace vem {
namespace {

constexpr std::size_t kTitleWords = 8;
constexpr int kTitleSearch = 8;  // children looked at for a title, so a long list costs no more

// The character a reference at the start of text stands for (a predefined
// entity or a character number), and the reference's length.
std::optional<std::pair<std::string, std::size_t>> referenced(std::string_view text) {
  const std::size_t semi = text.find(';');
  // The caller passes text that begins at "&", so a ";" at index 1 means the empty name of "&;".
  // Refusing it here keeps name[0] below in range.
  if (semi == std::string_view::npos || semi < 2) return std::nullopt;
  const std::string_view name = text.substr(1, semi - 1);
  for (const auto& [entity, character] : ElementRegistry::builtEnt())
    if (name == entity) return std::pair{character, semi + 1};
  // The check comes before std::stoul, which throws on text that is no number or is too large.
  // Example: in "&#x41;" semi is 5, the digits "41" are read in base 16 as 65, and the result is
  // "A" with length 6.
  if (name[0] != '#' || !isXmlCharNumber(std::string(name.substr(name[1] == 'x' ? 2 : 1)), name[1] == 'x'))
    return std::nullopt;
  const unsigned long number = std::stoul(std::string(name.substr(name[1] == 'x' ? 2 : 1)), nullptr,
                                          name[1] == 'x' ? 16 : 10);
  return std::pair{toUtf8(std::u32string(1, static_cast<char32_t>(number))), semi + 1};
}

// The characters a stretch of the document stands for: tags, comments and
// PIs left out, CDATA sections' insides and references read.
std::string charactersOf(std::string_view written) {
  // Example: `a<b>c</b>&amp;d` is read as "ac&d".
  std::string read;
  for (std::size_t at = 0; at < written.size();) {
    const std::string_view rest = written.substr(at);
    std::size_t next = at + 1;
    // This test has to come before the one for "<", which would drop the section as if it were a
    // tag. 9 is the length of "<![CDATA["; a section without its end is read to the end of the
    // stretch.
    if (rest.starts_with("<![CDATA[")) {
      const std::size_t end = rest.find("]]>");
      read += rest.substr(9, end == std::string_view::npos ? std::string_view::npos : end - 9);
      next = end == std::string_view::npos ? written.size() : at + end + 3;
    } else if (rest[0] == '<') {
      const std::string_view close = rest.starts_with("<!--") ? "-->" : rest.starts_with("<?") ? "?>" : ">";
      const std::size_t end = rest.find(close);
      next = end == std::string_view::npos ? written.size() : at + end + close.size();
    } else if (const auto reference = rest[0] == '&' ? referenced(rest) : std::nullopt) {
      read += reference->first;
      next = at + reference->second;
    } else {
      // A "&" that referenced cannot resolve also lands here, so "&foo;" is read as it is written.
      read += rest[0];
    }
    at = next;
  }
  return read;
}

// The id or xml:id the start tag holds, and which it is.
std::optional<std::pair<std::string, std::string>> idOf(Markup& markup, const std::string& gi, const tk::Range& name) {
  // The range begins with the element's type, so gi must be exactly the type written there for the
  // cut to leave the attributes.
  const std::string attributes = markup.text->get(name.start, name.end).substr(gi.size());
  // The order decides: where a tag has both, id wins over xml:id.
  for (const char* attribute : {"id", "xml:id"})
    if (const std::optional<std::string_view> value = writtenValue(attributes, attribute))
      return std::pair{std::string(attribute), charactersOf(*value)};
  return std::nullopt;
}

// The first kTitleWords words of text, blanks run together.
std::string firstWords(const std::string& text) {
  std::string words;
  std::size_t count = 0;
  bool blankBefore = false;
  for (const char c : text) {
    if (c == ' ' || c == '\n' || c == '\t' || c == '\r') {
      // Blanks are only remembered, and written when another word follows, so leading and trailing
      // ones vanish.
      blankBefore = !words.empty();
      continue;
    }
    if (blankBefore) {
      // count is the number of gaps between words so far. The ninth word makes it 8, which returns
      // eight words and an ellipsis; a text of exactly eight words gets none.
      if (++count == kTitleWords) return words + "\u2026";
      words += ' ';
      blankBefore = false;
    }
    words += c;
  }
  return words;
}

}  // namespace

std::optional<Child> nextChild(Markup& markup, const std::string& from, const std::string& to) {
  const std::optional<tk::Range> start = markup.nextPart(Markup::Part::StartTag, from, to);
  if (!start) return std::nullopt;
  // The part found starts after the "<", so one step back gives the place where the unit begins.
  const Markup::Unit unit = markup.unitFrom(Markup::alongLine(start->start, -1));
  std::optional<std::string> gi;
  if (unit.kind != Markup::Unit::Kind::Item) gi = markup.nameOf(unit);
  return Child{std::move(gi), *start, markup.wholeOf(unit)};
}

std::optional<Child> nextElement(Markup& markup, const std::string& from, const std::string& to) {
  // Items have no gi. Each is passed from its whole.end, so markup-like text inside a comment or
  // CDATA section is not entered.
  std::optional<Child> child = nextChild(markup, from, to);
  while (child && !child->gi) child = nextChild(markup, child->whole.end, to);
  return child;
}

std::optional<tk::Range> contentOf(Markup& markup, const Child& element) {
  if (markup.charAt(element.name.end) != ">") return std::nullopt;  // "/>"
  // Searching back from the element's end meets its own end tag first, before those of its
  // descendants. That part starts after its "<", hence the step back below.
  const std::optional<tk::Range> end = markup.prevPart(Markup::Part::EndTag, element.whole.end);
  return tk::Range{Markup::alongLine(element.name.end, 1), Markup::alongLine(end->start, -1)};
}

std::string outlineLabel(Markup& markup, const Child& element) {
  // The child must be an element: gi is dereferenced unchecked here and for each title candidate,
  // which nextElement guarantees for the latter.
  std::string label = *element.gi;
  if (const auto id = idOf(markup, *element.gi, element.name)) label += " #" + id->second;
  const std::optional<tk::Range> content = contentOf(markup, element);
  if (!content) return label;
  std::optional<Child> title = nextElement(markup, content->start, content->end);
  // The first candidate is already fetched, so looked starts at 1 and at most eight elements are
  // examined. The suffix test also accepts types such as "subtitle".
  for (int looked = 1; title && !title->gi->ends_with("title") && looked < kTitleSearch; ++looked)
    title = nextElement(markup, title->whole.end, content->end);
  // The loop also stops when its limit is reached, with title still holding an element of another
  // type, so the type is tested again.
  if (!title || !title->gi->ends_with("title")) return label;
  const std::optional<tk::Range> inside = contentOf(markup, *title);
  const std::string words = inside ? firstWords(charactersOf(markup.text->get(inside->start, inside->end))) : "";
  return words.empty() ? label : label + " \u201c" + words + "\u201d";
}

std::string pathLabel(Markup& markup, const std::string& gi, const tk::Range& name) {
  const auto id = idOf(markup, gi, name);
  return id ? gi + "[@" + id->first + "='" + id->second + "']" : gi;
}

}  // namespace vem
