/*
 * Turns typed keys into edits that suit the place where the cursor is. insertMaybe, insertCRMaybe
 * and nlAndIndent each clear the selection first, then ask what kind of place the cursor is in and
 * branch on the answer. In element content and attribute values, markup characters lead to menus
 * or entities; inside comments, PIs and CDATA sections characters go in raw, unless they would
 * complete the closing delimiter.
 */
#include "editing/typing.h"

#include <algorithm>

#include "model/bell.h"
#include "model/layout.h"
#include "model/syntax.h"
#include "model/tag_names.h"
#include "xml/document.h"
#include "xml/encoding.h"

namespace vem {
namespace {

// The one code point of c; absent when c is not exactly one character.
std::optional<char32_t> oneCharacter(const std::string& c) {
  if (c.empty()) return std::nullopt;
  size_t length = 0;
  const char32_t code = decodeUtf8(c, 0, &length);
  // Bytes left over after the first code point mean that the key gave several characters, which
  // counts as no single one.
  if (length != c.size()) return std::nullopt;
  return code;
}

}  // namespace

bool Typing::typesCharacter(const std::string& c) {
  const std::optional<char32_t> code = oneCharacter(c);
  // Control characters are not typed: Escape, 0x1b, lies below 0x20, and so do tab and newline,
  // which insertMaybe therefore leaves to other bindings.
  return code && *code >= 0x20 && *code != 0x7f;
}

bool Typing::insertMaybe(const std::string& c) {
  if (!typesCharacter(c)) return false;
  const char32_t code = *oneCharacter(c);
  const bool content = syntaxOf(code) & cdSyn;
  std::optional<UndoLog::Group> step;  // typing over a selection undoes in one step
  if (p_.text->tagNextRange(tag::Sel, "1.0")) step.emplace(p_.undoLog);
  if (p_.edits.delSel() == Edits::Cleared::Refused) return false;
  p_.text->see("insert");
  // Asked only once the selection is gone, since deleting it can change what surrounds the cursor.
  const Loc L = p_.markup.locType("insert", true);
  if (L == Loc::CD) {
    if (!content || closesItem(code)) {
      bell();
    } else {
      p_.edits.insChar(c, L);
      warnUnwritable(c);
    }
  } else if (L == Loc::None) {
    bell();
  } else if (c == "<") {
    insertTagMaybe(L);
  } else if (c == "&") {
    const auto [x, y] = p_.tagMenus.besideChar("insert");
    p_.tagMenus.doEntMenu(x, y);
  } else if (L == Loc::RCD && Markup::isQuote(c) && c == p_.markup.valueQuote("insert")) {
    // Only the quote that delimits this value has to become an entity; the other kind goes on to
    // the branches below.
    p_.edits.insertEnt(layout::quoteEntity(c), L);
  } else if (c == p_.settings.attrQuote && L != Loc::RCD) {
    p_.edits.insChar(c, L);
    p_.markup.setMixed();
  } else if (completesEndOfCData(code)) {
    p_.notifier.notify("]]> not allowed anywhere -- use an entity");
  } else if (content) {
    p_.edits.insChar(c, L);
    if (L == Loc::PCD) p_.markup.setMixed();
  } else {
    bell();
  }
  return true;
}

void Typing::warnUnwritable(const std::string& c) {
  // Only characters beyond ASCII are tried, and only until one fails: the flag is set in the catch
  // below, so a character that converts leaves the check active for the next.
  if (warnedUnwritable_ || static_cast<unsigned char>(c[0]) < 0x80 || !declaredEncoding) return;
  const std::optional<std::string> encoding = declaredEncoding();
  if (!encoding || xml::isUtf8Name(*encoding)) return;
  try {
    // The converted text is thrown away; what matters is whether the conversion throws.
    xml::convert(c, "UTF-8", *encoding);
  } catch (const xml::Error&) {
    warnedUnwritable_ = true;
    p_.notifier.notify(c + " cannot be written in " + *encoding +
                       " in a comment, processing instruction or CDATA section: Save will refuse it there");
  }
}

// In a comment "-" may not follow or precede "-"; in a CDATA section "]]>"
// may not form; in a PI "?>" may not.
bool Typing::closesItem(char32_t c) {
  const Markup& m = p_.markup;
  const tk::Range R = p_.markup.myContext("insert").range;
  const Loc kind = p_.markup.CDiagnose(R.end);
  // In a comment, a hyphen typed at the very start of the content has the opening delimiter's own
  // hyphen before it, and the R.start test keeps that one from counting. After "a-" a second
  // hyphen is refused.
  const std::string at = m.charAt("insert"), previous = m.charAt("insert-1c");
  if (kind == Loc::Comment)
    return c == '-' && (at == "-" || (m.idx("insert") != R.start && previous == "-"));
  if (kind == Loc::CData) return completesEndOfCData(c);
  if (kind == Loc::PI) return (c == '?' && at == ">") || (c == '>' && previous == "?");
  return false;
}

bool Typing::completesEndOfCData(char32_t c) {
  const Markup& m = p_.markup;
  // There are three ways to complete it: "]" typed before "]>", "]" typed between "]" and ">", and
  // ">" typed after "]]".
  if (c == ']')
    return m.text->get("insert", "insert+2c") == "]>" || (m.charAt("insert") == ">" && m.charAt("insert-1c") == "]");
  return c == '>' && m.text->get("insert-2c", "insert") == "]]";
}

void Typing::insertTagMaybe(Loc lct) {
  if (lct == Loc::RCD) return p_.edits.insertEnt("lt", lct);
  // insertMaybe has dealt with CD and None before it calls this, so element content is the one
  // place left that gets the menu.
  if (lct != Loc::PCD) throw MarkupError("lost: " + std::to_string(static_cast<int>(lct)));
  const auto [x, y] = p_.tagMenus.besideChar("insert");
  p_.tagMenus.doTagMenu(x, y);
}

void Typing::insertLT(std::optional<Loc> code) {
  p_.tagMenus.choiceMade();
  p_.tagMenus.GIAct = nullptr;
  p_.tagMenus.noElementFollows();  // no element follows
  // The menu's pending state is cleared above in either case; allowEnt decides only whether the
  // entity goes in.
  if (p_.tagMenus.allowEnt) p_.edits.insertEnt("lt", code);
}

void Typing::insertCRMaybe() {
  if (p_.edits.delSel() == Edits::Cleared::Refused) return;
  const Loc L = p_.markup.locType("insert", true);
  if (L == Loc::None) return bell();
  // Every parser reads a raw line break in a value back as a space.
  if (L == Loc::RCD) return p_.edits.insertEnt("#10", L);
  p_.edits.insChar("\n");
  p_.text->see("insert");
}

void Typing::nlAndIndent() {
  if (p_.edits.delSel() == Edits::Cleared::Refused) return;
  const Context context = p_.markup.myContext("insert");
  const Loc L = context.type;
  if (L != Loc::PCD && L != Loc::RCD && L != Loc::CD) return bell();
  UndoLog::Group step(p_.undoLog);  // a deletion of white space goes with the newline
  const std::optional<std::string> g = p_.markup.ingi("insert");
  const std::string prefix = p_.settings.autoIndent ? indentation(L, context.range.start) : "";
  const std::string pos = p_.markup.doInsert("\n" + prefix, {.lct = L, .gi = g, .checkWhite = false});
  p_.text->see(pos);
}

// The spaces that begin the new line: content one column deeper than its
// element's start tag, an end tag under its start tag; in a value or an
// item's inside, under the line's first character or the content's start.
std::string Typing::indentation(Loc lct, const std::string& contentStart) {
  Markup& m = p_.markup;
  const std::optional<tk::Range> O = m.parent("insert");
  if (!O) return "";
  const std::string pbol = m.idx(O->start + " linestart"), ibol = m.idx("insert linestart");
  const auto spaces = [](int count) { return std::string(static_cast<size_t>(std::max(0, count)), ' '); };
  if (lct == Loc::CD || lct == Loc::RCD) {
    // On the line where the element starts, the new line goes under the start of the content. On a
    // later line it goes under that line's first non-white character, or under the cursor if only
    // white space precedes it: after "    foo" that is 4 spaces.
    if (!m.before(pbol, ibol)) return spaces(m.pos(contentStart).column);
    const std::optional<std::string> first = m.text->search({}, nonWhite, ibol, "insert");
    return spaces(m.pos(first.value_or("insert")).column);
  }
  const std::optional<std::string> next = m.text->search({}, nonWhite, "insert", "insert lineend");
  const std::optional<char32_t> here = oneCharacter(m.charAt("insert"));
  // White space after the cursor would otherwise move down with the text and add to the new
  // indentation. If nothing follows it on the line, it stays.
  if (here && (syntaxOf(*here) & whiteSyn) && next) p_.edits.deleteRange("insert", *next);
  // Something ahead of the start tag on the cursor's own line means the element runs inside other
  // content, so the new line is not indented.
  if (m.text->search({}, nonWhite, ibol, O->start)) return "";
  const std::optional<tk::Range> endTag = m.prevPart(Markup::Part::EndTag, O->end);
  const bool atEndTag = endTag && m.idx("insert") == m.offset(endTag->start, -1);
  // With the start tag at column 4, content begins at column 5 and the end tag at column 4.
  return spaces(m.pos(O->start).column + (atEndTag ? 0 : 1));
}

}  // namespace vem
