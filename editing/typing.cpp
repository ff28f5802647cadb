#include "editing/typing.h"

#include <algorithm>

#include "editor/edit_window.h"
#include "model/bell.h"
#include "model/layout.h"
#include "model/syntax.h"
#include "model/tag_names.h"

namespace vem {
namespace {

// The one code point of c; absent when c is not exactly one character.
std::optional<char32_t> oneCharacter(const std::string& c) {
  if (c.empty()) return std::nullopt;
  size_t length = 0;
  const char32_t code = decodeUtf8(c, 0, &length);
  if (length != c.size()) return std::nullopt;
  return code;
}

}  // namespace

bool Typing::typesCharacter(const std::string& c) {
  const std::optional<char32_t> code = oneCharacter(c);
  return code && *code >= 0x20 && *code != 0x7f;
}

bool Typing::insertMaybe(const std::string& c) {
  if (!typesCharacter(c)) return false;
  const char32_t code = *oneCharacter(c);
  const bool content = syntaxOf(code) & cdSyn;
  if (e_.edits.delSel() == Edits::Cleared::Refused) return false;
  e_.text->see("insert");
  const Loc L = e_.markup.locType("insert", true);
  if (L == Loc::CD) {
    if (!content || closesItem(code))
      bell();
    else
      e_.edits.insChar(c, L);
  } else if (L == Loc::None) {
    bell();
  } else if (c == "<") {
    insertTagMaybe(L);
  } else if (c == "&") {
    const auto [x, y] = e_.tagMenus.besideChar("insert");
    e_.tagMenus.doEntMenu(x, y);
  } else if (L == Loc::RCD && Markup::isQuote(c) && c == e_.markup.valueQuote("insert")) {
    e_.edits.insertEnt(layout::quoteEntity(c), L);
  } else if (c == e_.settings.attrQuote && L != Loc::RCD) {
    e_.edits.insChar(c, L);
    e_.markup.setMixed();
  } else if (completesEndOfCData(code)) {
    e_.notifier.notify("]]> not allowed anywhere -- use an entity");
  } else if (content) {
    e_.edits.insChar(c, L);
    if (L == Loc::PCD) e_.markup.setMixed();
  } else {
    bell();
  }
  return true;
}

// In a comment "-" may not follow or precede "-"; in a CDATA section "]]>"
// may not form; in a PI "?>" may not.
bool Typing::closesItem(char32_t c) {
  const Markup& m = e_.markup;
  const tk::Range R = e_.markup.myContext("insert").range;
  const Loc kind = e_.markup.CDiagnose(R.end);
  const std::string at = m.charAt("insert"), previous = m.charAt("insert-1c");
  if (kind == Loc::Comment)
    return c == '-' && (at == "-" || (m.idx("insert") != R.start && previous == "-"));
  if (kind == Loc::CData) return completesEndOfCData(c);
  if (kind == Loc::PI) return (c == '?' && at == ">") || (c == '>' && previous == "?");
  return false;
}

bool Typing::completesEndOfCData(char32_t c) {
  const Markup& m = e_.markup;
  if (c == ']')
    return m.text->get("insert", "insert+2c") == "]>" || (m.charAt("insert") == ">" && m.charAt("insert-1c") == "]");
  return c == '>' && m.text->get("insert-2c", "insert") == "]]";
}

void Typing::insertTagMaybe(Loc lct) {
  if (lct == Loc::RCD) return e_.edits.insertEnt("lt", lct);
  if (lct != Loc::PCD) throw MarkupError("lost: " + std::to_string(static_cast<int>(lct)));
  const auto [x, y] = e_.tagMenus.besideChar("insert");
  e_.tagMenus.doTagMenu(x, y);
}

void Typing::insertLT(std::optional<Loc> code) {
  e_.tagMenus.choiceMade();
  e_.tagMenus.GIAct = nullptr;
  e_.tagMenus.noElementFollows();  // no element follows
  if (e_.tagMenus.allowEnt) e_.edits.insertEnt("lt", code);
}

void Typing::insertCRMaybe() {
  if (e_.edits.delSel() == Edits::Cleared::Refused) return;
  if (e_.markup.locType("insert", true) == Loc::None) return bell();
  e_.edits.insChar("\n");
  e_.text->see("insert");
}

void Typing::nlAndIndent() {
  if (e_.edits.delSel() == Edits::Cleared::Refused) return;
  const Context context = e_.markup.myContext("insert");
  const Loc L = context.type;
  if (L != Loc::PCD && L != Loc::RCD && L != Loc::CD) return bell();
  UndoLog::Group step(e_.undoLog);  // a deletion of white space goes with the newline
  const std::optional<std::string> g = e_.markup.ingi("insert");
  const std::string prefix = e_.settings.autoIndent ? indentation(L, context.range.start) : "";
  const std::string pos = e_.markup.doInsert("\n" + prefix, {.lct = L, .gi = g, .checkWhite = false});
  e_.text->see(pos);
}

// The spaces that begin the new line: content one column deeper than its
// element's start tag, an end tag under its start tag; in a value or an
// item's inside, under the line's first character or the content's start.
std::string Typing::indentation(Loc lct, const std::string& contentStart) {
  Markup& m = e_.markup;
  const std::optional<tk::Range> O = m.parent("insert");
  if (!O) return "";
  const std::string pbol = m.idx(O->start + " linestart"), ibol = m.idx("insert linestart");
  const auto spaces = [](int count) { return std::string(static_cast<size_t>(std::max(0, count)), ' '); };
  if (lct == Loc::CD || lct == Loc::RCD) {
    if (!m.before(pbol, ibol)) return spaces(m.pos(contentStart).column);
    const std::optional<std::string> first = m.text->search({}, nonWhite, ibol, "insert");
    return spaces(m.pos(first.value_or("insert")).column);
  }
  const std::optional<std::string> next = m.text->search({}, nonWhite, "insert", "insert lineend");
  const std::optional<char32_t> here = oneCharacter(m.charAt("insert"));
  if (here && (syntaxOf(*here) & whiteSyn) && next) e_.edits.deleteRange("insert", *next);
  if (m.text->search({}, nonWhite, ibol, O->start)) return "";
  const std::optional<tk::Range> endTag = m.text->tagPrevRange(tag::End, O->end);
  const bool atEndTag = endTag && m.idx("insert") == m.offset(endTag->start, -1);
  return spaces(m.pos(O->start).column + (atEndTag ? 0 : 1));
}

}  // namespace vem
